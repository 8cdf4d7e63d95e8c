/*
 * Runs a charge timer beside the normal hero behaviour and spends the charge on a guaranteed
 * knock-out. OnEnable empties the timer, OnUpdate fills it, and a hit on a suitable target resets
 * it.
 */
#include "battle/Holigan.h"

#include "battle/UnitAbility.h"
#include "battle/states/UnitStates.h"
#include "engine/time/Time.h"

void HoliganBehavior::OnCreate() {
    P_Behaviour::OnCreate();
    m_HoliganAbility = GetComponent<HoliganAbility>();
}

void HoliganBehavior::OnEnable() {
    P_Behaviour::OnEnable();
    m_KnockBackTime = 0;
    m_KnockBackTimeOut = m_HoliganAbility ? m_HoliganAbility->m_KnockBackTime : 0;
}

void HoliganBehavior::OnUpdate() {
    P_Behaviour::OnUpdate();
    // Counting continues at equality because the hit needs a time strictly above the limit; with <
    // the timer could stop exactly on it and never count as charged.
    if (m_KnockBackTime <= m_KnockBackTimeOut) m_KnockBackTime += engine::Time::DeltaTime();
}

float HoliganBehavior::AbilityValue() const {
    return AbilityUnlocked(m_HoliganAbility, m_PresLevel) ? m_KnockBackTimeOut : 0;
}

void HoliganBehavior::SetTargetBehaviourAfterDamageIfAlive(UnitBehavior& target) {
    const State s = target.unitState;
    const bool charged = m_KnockBackTime > m_KnockBackTimeOut;
    if (!AbilityUnlocked(m_HoliganAbility, m_PresLevel) || !charged || s == State::ThrowWeapon ||
        s == State::Taunt || s == State::KnockBack || target.boss) {
        // An ordinary hit leaves the timer alone, so a full charge waits for the next suitable
        // target.
        P_Behaviour::SetTargetBehaviourAfterDamageIfAlive(target);
        return;
    }
    ApplyDamageToTargetLogic(target);
    target.enemyKnockPos = tf->Position();
    target.SetUnitState(KnockBack::Instance());
    m_KnockBackTime = 0;
}
