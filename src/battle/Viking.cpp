#include "battle/Viking.h"

#include "battle/UnitAbility.h"

void Viking::OnCreate() {
    P_Unit::OnCreate();
    m_VikingAbility = GetComponent<VikingAbility>();
}

void Viking::DecreaseHealth(float dmg) {
    health = health - dmg;
    VikingAbility* a = m_VikingAbility;
    if (!AbilityUnlocked(a, m_PresLv) || a->m_Boosted || m_MaxHealth <= 0) return;
    // health / m_MaxHealth x 100 <= threshold, without the rounding that misses a hit landing exactly on it.
    if (health * 100.0f <= a->m_HpThresHold * m_MaxHealth) {
        damage = damage + damage * a->m_BoostedDamage / 100.0f;
        a->m_Boosted = true;
    }
}

float VikingBehaviour::AbilityValue() const {
    const auto* a = GetComponent<VikingAbility>();
    return AbilityUnlocked(a, m_PresLevel) ? a->m_BoostedDamage : 0;
}
