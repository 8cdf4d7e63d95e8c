/*
 * Works out the Warrior's bonus damage and health when its stats are set up, and hands them over
 * later, when a timer in the behaviour runs out. The unit holds the amounts and adds them; the
 * behaviour decides when, and also sets the body scale. Stats must therefore be set up before the
 * timer fires, or the bonus added is stale or 0.
 */
#include "battle/Warrior.h"

#include "battle/UnitAbility.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"

void Warrior::OnCreate() {
    P_Unit::OnCreate();
    warriorAbility = GetComponent<WarriorAbility>();
}

void Warrior::SetupDmgAndHealthFormula(int presLv, int lv) {
    P_Unit::SetupDmgAndHealthFormula(presLv, lv);
    if (warriorAbility) {
        m_BoostedDamagePercent = warriorAbility->m_BoostedDamagePercent;
        m_BoostedHealthPercent = warriorAbility->m_BoostedHealthPercent;
    }
    // The percent fields are used as plain factors, with no division by 100: damage 40 and 0.5
    // give a bonus of 20.
    m_BoostedDamage = damage * m_BoostedDamagePercent;
    m_BoostedHealth = health * m_BoostedHealthPercent;
    if (warriorAbility) {
        warriorAbility->m_BoostedDamage = m_BoostedDamage;
        warriorAbility->m_BoostedHealth = m_BoostedHealth;
    }
}

// Adds on every call; the behaviour's m_AbilityActive flag is what stops a second helping.
void Warrior::ActivateAbility() {
    // m_MaxHealth stays: the boost is extra health on top of a full bar.
    damage += m_BoostedDamage;
    health += m_BoostedHealth;
}

void WarriorBehaviour::OnCreate() {
    P_Behaviour::OnCreate();
    m_Ability = GetComponent<WarriorAbility>();
    p_Unit = GetComponent<Warrior>();
    // The ability's own config wins over the class-wide one; a config of another type casts to
    // null and falls through.
    if (!m_AbilityConfig && m_Ability)
        m_AbilityConfig = dynamic_cast<const WarriorAbilityConfig*>(m_Ability->m_AbilityConfig);
    if (!m_AbilityConfig)
        m_AbilityConfig = dynamic_cast<const WarriorAbilityConfig*>(&AbilityConfig::Of(UnitClass::WARRIOR));
    if (m_AbilityConfig) m_TimeStart = m_AbilityConfig->m_TimeStart;
}

void WarriorBehaviour::OnEnable() {
    P_Behaviour::OnEnable();
    m_AbilityActive = false;
    m_CountingTime = 0;
}

void WarriorBehaviour::OnUpdate() {
    P_Behaviour::OnUpdate();
    if (!AbilityUnlocked(m_Ability, m_PresLevel)) return;
    GameManager* gm = GameManager::Instance();
    // Time counts even before gameStart, so the wait may already be over when the fight begins.
    // With m_TimeStart 2 and 0.5 s frames, the fifth frame reaches 2.5 and the sixth activates.
    if (gm && gm->gameStart && m_CountingTime > m_TimeStart && !m_AbilityActive) {
        m_AbilityActive = true;
        ActivateAbility();
    } else if (m_CountingTime <= m_TimeStart) {
        m_CountingTime += engine::Time::DeltaTime();
    }
}

void WarriorBehaviour::ActivateAbility() {
    const float s = m_AbilityConfig ? m_AbilityConfig->m_SacaleRatio : 1.0f;
    if (tf_BossScalePoint) tf_BossScalePoint->transform().SetLocalScale(engine::Vec3(s));
    if (p_Unit) p_Unit->ActivateAbility();
}

float WarriorBehaviour::AbilityValue() const {
    return AbilityUnlocked(m_Ability, m_PresLevel) ? m_Ability->m_BoostedDamagePercent : 0;
}
