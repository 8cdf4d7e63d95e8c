#pragma once
// The enemy units' behaviour: every enemy turns on a taunting Sumo.
#include "battle/UnitBehavior.h"

class E_Behaviour : public UnitBehavior {
public:
    void AttractBySumo(int targetIndex) { randomUnit = targetIndex; }

protected:
    void StartListenToEvent() override;
    void StopListenToEvent() override;
};
