#include "battle/Viking.h"

void Viking::OnEnable() {
    P_Unit::OnEnable();
    m_Boosted = false;
}

void Viking::DecreaseHealth(float dmg) {
    health = health - dmg;
    if (m_PresLv >= m_RequiredPresLevel && !m_Boosted && health / m_MaxHealth * 100.0f <= m_HpThresHold) {
        damage = damage + damage * m_BoostedDamage / 100.0f;
        m_Boosted = true;
    }
}
