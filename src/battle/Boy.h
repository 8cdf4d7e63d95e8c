#pragma once
// The Boy hero: extra renderers (cap, shoes) that follow the body material, and a chance to land a
// punch twice once the class has its ability.
#include <vector>

#include "battle/P_Behaviour.h"
#include "battle/P_Unit.h"

class BoyAbility;

class Boy : public P_Unit {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> skinmesh_MiscAppearance;

    void OnEnable() override;
    void SetupModelByPresLv(int presLv) override;
};

class BoyBehavior : public P_Behaviour {
public:
    BoyAbility* m_BoyAbility = nullptr;
    float m_AttackTwicePercent = 0;

    void OnCreate() override;
    void OnEnable() override;
    void ApplyDamageToTargetLogic(UnitBehavior& target) override;
    float AbilityValue() const override { return m_AttackTwicePercent; }
};
