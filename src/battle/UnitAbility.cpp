/*
 * Copies one hero class's ability values out of its config into plain fields, so a reader needs no
 * lookup of its own. OnCreate finds the Unit, then each enable calls the virtual SetAbilityFactor:
 * the base version settles the config and the level index, and the class's override reads its
 * values with that index. With no config the index is -1 and the values read from it become 0.
 */
#include "battle/UnitAbility.h"

#include "battle/Unit.h"

void UnitAbility::OnCreate() {
    unit = GetComponent<Unit>();
}

void UnitAbility::OnEnable() {
    SetAbilityFactor();
}

void UnitAbility::SetAbilityFactor() {
    // Looked up once and kept for later enables; it needs the Unit that OnCreate found.
    if (!m_AbilityConfig && unit) m_AbilityConfig = &AbilityConfig::Of(unit->unitClass);
    m_Gap = m_AbilityConfig ? m_AbilityConfig->GetStartAbilityLevel() : -1;
}

void BoyAbility::SetAbilityFactor() {
    // The base call goes first because it sets the config pointer and m_Gap used on the next line.
    UnitAbility::SetAbilityFactor();
    attackTwice = m_AbilityConfig ? m_AbilityConfig->GetBoostedPercent(m_Gap) : 0;
}

void BruskerAbility::SetAbilityFactor() {
    UnitAbility::SetAbilityFactor();
    m_GunIndex = m_AbilityConfig ? m_AbilityConfig->GetGunIndex(m_Gap) : 0;
}

void WarriorAbility::SetAbilityFactor() {
    UnitAbility::SetAbilityFactor();
    m_BoostedDamagePercent = m_AbilityConfig ? m_AbilityConfig->GetBoostedDamage(m_Gap) : 0;
    m_BoostedHealthPercent = m_AbilityConfig ? m_AbilityConfig->GetBoostedHealth(m_Gap) : 0;
}

void NinjaAbility::SetAbilityFactor() {
    UnitAbility::SetAbilityFactor();
    m_KunaiNumber = m_AbilityConfig ? m_AbilityConfig->GetKunaiNumber(m_Gap) : 0;
}

void SumoAbility::SetAbilityFactor() {
    UnitAbility::SetAbilityFactor();
    m_TauntWaitingTime = m_AbilityConfig ? m_AbilityConfig->GetSumoTauntWaitingTime(m_Gap) : 0;
}

void VikingAbility::SetAbilityFactor() {
    UnitAbility::SetAbilityFactor();
    m_BoostedDamage = m_AbilityConfig ? m_AbilityConfig->GetBoostedDamage(m_Gap) : 0;
    m_HpThresHold = m_AbilityConfig ? m_AbilityConfig->GetHpThresGoldToBoostDamage(m_Gap) : 0;
    m_Boosted = false;
}

void DollaroAbility::SetAbilityFactor() {
    UnitAbility::SetAbilityFactor();
    m_MoneyRainDmgPercent = m_AbilityConfig ? m_AbilityConfig->GetDollaroRainDmgPercent(m_Gap) : 0;
    m_MoneyRainCdTimePercent = m_AbilityConfig ? m_AbilityConfig->GetDollaroRainTimePercent(m_Gap) : 0;
}

void HoliganAbility::SetAbilityFactor() {
    UnitAbility::SetAbilityFactor();
    m_KnockBackTime = m_AbilityConfig ? m_AbilityConfig->GetKnockBackTime(m_Gap) : 0;
}
