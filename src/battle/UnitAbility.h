#pragma once
// The ability component on a hero: on enable it picks its class's values for the saved prestige level
// (the behaviour copies them on its own enable, so this component is added before the behaviour).
#include "battle/AbilityConfig.h"
#include "engine/core/Component.h"

class Unit;

class UnitAbility : public engine::Component {
public:
    Unit* unit = nullptr;
    int m_Gap = -1; // the ability level index; negative below the required prestige
    const AbilityConfig* m_AbilityConfig = nullptr;

    Unit* m_Unit() const { return unit; }
    int GetRequiredLevel() const { return m_AbilityConfig ? m_AbilityConfig->m_RequiredPresLevel : 0; }
    virtual void SetAbilityFactor();

    void OnCreate() override;
    void OnEnable() override;
};

// Whether a hero of prestige presLevel has the ability.
inline bool AbilityUnlocked(const UnitAbility* a, int presLevel) {
    return a && a->m_AbilityConfig && presLevel >= a->GetRequiredLevel();
}

class BoyAbility : public UnitAbility {
public:
    float attackTwice = 0; // percent
    void SetAbilityFactor() override;
};

class BruskerAbility : public UnitAbility {
public:
    int m_GunIndex = 0;
    void SetAbilityFactor() override;
};

class WarriorAbility : public UnitAbility {
public:
    float m_BoostedDamagePercent = 0;
    float m_BoostedHealthPercent = 0;
    float m_BoostedDamage = 0;
    float m_BoostedHealth = 0;
    void SetAbilityFactor() override;
};

class NinjaAbility : public UnitAbility {
public:
    int m_KunaiNumber = 0;
    void SetAbilityFactor() override;
};

class SumoAbility : public UnitAbility {
public:
    float m_TauntWaitingTime = 0;
    void SetAbilityFactor() override;
};

class VikingAbility : public UnitAbility {
public:
    float m_BoostedDamage = 0;
    float m_HpThresHold = 0;
    bool m_Boosted = false;
    void SetAbilityFactor() override;
};

class DollaroAbility : public UnitAbility {
public:
    float m_MoneyRainDmgPercent = 0;
    float m_MoneyRainCdTimePercent = 0;
    void SetAbilityFactor() override;
};

class HoliganAbility : public UnitAbility {
public:
    float m_KnockBackTime = 0;
    void SetAbilityFactor() override;
};
