#pragma once
// Hero units: the berserk flag is armed on every enable, and they leave the field when the
// continue-with-supporters offer opens.
#include "battle/Unit.h"

class P_Unit : public Unit {
public:
    void OnEnable() override;
    void StartListenToEvent() override;
    void StopListenToEvent() override;
    virtual void ActivateAbility() {}
};
