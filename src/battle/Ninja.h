#pragma once
// The Ninja hero: every hit is a fan of kunai, one more than its ability's number, aimed at the target
// shifted sideways by m_KunaiGapDistance entries.
#include <vector>

#include "battle/AbilityConfig.h"
#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"
#include "weapons/BulletInfo.h"

class NinjaAbility;

class Ninja : public P_Unit {};

class NinjaBehaviour : public P_Behaviour {
public:
    NinjaAbility* m_Ability = nullptr;
    std::vector<int> m_KunaiGapDistance = DefaultKunaiGapDistance();

    void OnCreate() override;
    void FireBullet() override;
    float AbilityValue() const override;

    // The kunai of one throw at a target standing at targetPos.
    std::vector<BulletInfo> KunaiFan(const engine::Vec3& targetPos) const;
};
