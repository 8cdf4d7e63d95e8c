/*
 * Adjusts the stats that Unit has computed and keeps enemies out of the berserk branch in
 * TakeDamage.
 */
#include "battle/E_Unit.h"

#include "game/DataManager.h"

void E_Unit::OnEnable() {
    Unit::OnEnable();
    m_BerserkTalent = false;
}

// Divides in place, so a second call without fresh stats divides again. With a factor of 4, damage
// 20 becomes 5 and damage 3 is raised from 0.75 to 1.
void E_Unit::SetEnemyStrenghtByFactor() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return;
    const auto& factors = data->gameData->m_EnemyStrenghtFactor;
    size_t i = static_cast<size_t>(unitClass);
    if (i >= factors.size()) return;
    const EnemyStrenghtFactor& f = factors[i];
    // m_MaxHealth keeps the undivided value; no enemy drops below 1 damage or 1 health.
    damage = damage / f.m_DmgFactor;
    if (damage < 1.0f) damage = 1.0f;
    health = health / f.m_HpFactor;
    if (health < 1.0f) health = 1.0f;
}
