#pragma once
// The Holigan hero: once charged, its next hit on an ordinary enemy that is free to be knocked knocks it
// out for sure.
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"

class HoliganAbility;

class Holigan : public P_Unit {};

class HoliganBehavior : public P_Behaviour {
public:
    HoliganAbility* m_HoliganAbility = nullptr;
    float m_KnockBackTime = 0;
    float m_KnockBackTimeOut = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void SetTargetBehaviourAfterDamageIfAlive(UnitBehavior& target) override;
    float AbilityValue() const override;
};
