#pragma once
// The Dollaro hero: throws money; once its cool-down has run, the next throw calls a rain of nine bills
// around the target with boosted damage.
#include <vector>

#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"
#include "weapons/BulletInfo.h"

class DollaroAbility;

class Dollaro : public P_Unit {};

class DollaroBehaviour : public P_Behaviour {
public:
    static constexpr float kRainHeight = 13.0f;
    static constexpr float kRainSpacing = 2.0f;

    DollaroAbility* m_Ability = nullptr;
    float m_AbilityTime = 0;
    float m_AbilityCdTime = 0;
    float m_DamageBoost = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void FireBullet() override;
    void OnCallMoneyRainEnter() override;
    float AbilityValue() const override { return m_DamageBoost; }

    // The nine bills of a rain on a target standing at p.
    std::vector<BulletInfo> MoneyRain(const engine::Vec3& p) const;
};
