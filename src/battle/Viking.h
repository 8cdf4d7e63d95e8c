#pragma once
// The Viking hero: rage, a damage boost once per enable when health falls to a threshold share.
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"

class VikingAbility;

class Viking : public P_Unit {
public:
    VikingAbility* m_VikingAbility = nullptr;

    void OnCreate() override;
    void DecreaseHealth(float damage) override;
};

class VikingBehaviour : public P_Behaviour {
public:
    float AbilityValue() const override;
};
