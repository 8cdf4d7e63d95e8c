#pragma once
// The Warrior hero: once per enable, on the first fighting frame after waiting m_TimeStart seconds, its
// body grows and it gains a share of its own damage and health.
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"

class WarriorAbility;
class WarriorAbilityConfig;

class Warrior : public P_Unit {
public:
    WarriorAbility* warriorAbility = nullptr;
    float m_BoostedDamagePercent = 0;
    float m_BoostedHealthPercent = 0;
    float m_BoostedDamage = 0;
    float m_BoostedHealth = 0;

    void OnCreate() override;
    void SetupDmgAndHealthFormula(int presLv, int lv) override;
    void ActivateAbility() override;
};

class WarriorBehaviour : public P_Behaviour {
public:
    const WarriorAbilityConfig* m_AbilityConfig = nullptr;
    WarriorAbility* m_Ability = nullptr;
    Warrior* p_Unit = nullptr;
    float m_CountingTime = 0;
    float m_TimeStart = 0;
    bool m_AbilityActive = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void ActivateAbility() override;
    float AbilityValue() const override;
};
