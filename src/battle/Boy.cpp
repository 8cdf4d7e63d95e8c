/*
 * Dresses the Boy's extra renderers like his body and doubles some of his punches. The chance is
 * taken from the ability on enabling and rolled at each hit.
 */
#include "battle/Boy.h"

#include "battle/UnitAbility.h"
#include "battle/UnitMaterials.h"
#include "core/RandomHelper.h"

void Boy::OnEnable() {
    P_Unit::OnEnable();
    // Extras start in the enemy material until SetupModelByPresLv gives them the first body
    // material.
    for (auto& r : skinmesh_MiscAppearance) {
        if (r) r->SetMaterials({UnitMaterials::kEnemy});
    }
}

void Boy::SetupModelByPresLv(int presLv) {
    for (auto& r : skinmesh_MiscAppearance) {
        if (r && !materials.empty()) r->SetMaterials({materials[0]});
    }
    P_Unit::SetupModelByPresLv(presLv);
}

void BoyBehavior::OnCreate() {
    P_Behaviour::OnCreate();
    m_BoyAbility = GetComponent<BoyAbility>();
}

void BoyBehavior::OnEnable() {
    P_Behaviour::OnEnable();
    m_AttackTwicePercent = AbilityUnlocked(m_BoyAbility, m_PresLevel) ? m_BoyAbility->attackTwice : 0;
}

void BoyBehavior::ApplyDamageToTargetLogic(UnitBehavior& target) {
    if (!target.unit) return;
    const bool twice = RandomHelper::Random2Probability(m_AttackTwicePercent);
    // A double punch is one hit of twice the damage: 10 becomes 20.
    target.unit->TakeDamage(twice && AbilityUnlocked(m_BoyAbility, m_PresLevel) ? Damage() * 2 : Damage());
}
