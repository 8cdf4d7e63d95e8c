#include "battle/Warrior.h"

void Warrior::SetupDmgAndHealthFormula(int presLv, int lv) {
    P_Unit::SetupDmgAndHealthFormula(presLv, lv);
    m_BoostedDamage = damage * m_BoostedDamagePercent;
    m_BoostedHealth = health * m_BoostedHealthPercent;
}

void Warrior::ActivateAbility() {
    // m_MaxHealth stays: the boost is extra health on top of a full bar.
    damage += m_BoostedDamage;
    health += m_BoostedHealth;
}
