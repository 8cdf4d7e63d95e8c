#pragma once
// The Brusker hero: with its ability every picked-up weapon shows and fights as a gun, while the weapon
// actually picked up is what is thrown when its time is up.
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"

class BruskerAbility;

class Brusker : public P_Unit {};

class BruskerBehaviour : public P_Behaviour {
public:
    BruskerAbility* m_BruskerAbility = nullptr;

    void OnCreate() override;
    void PickUpHandWeapon(const FieldHandWeapon& weapon) override;
    float AbilityValue() const override;
};
