/*
 * Runs the Sumo's taunt timer and announces each taunt to the enemies. OnUpdate fills the timer
 * and requests the taunt state; OnTauntEnter then broadcasts the Sumo's index in the players list,
 * which E_Behaviour stores as its target.
 */
#include "battle/Sumo.h"

#include <algorithm>

#include "battle/UnitAbility.h"
#include "battle/UnitManager.h"
#include "battle/states/UnitStates.h"
#include "core/UnitEvent.h"
#include "engine/time/Time.h"
#include "levels/PoolManager.h"

namespace {
// The taunt effect's pool index.
constexpr int kSkillSumo = 0;
} // namespace

void SumoBehaviour::OnCreate() {
    P_Behaviour::OnCreate();
    m_SumoAbility = GetComponent<SumoAbility>();
}

void SumoBehaviour::OnEnable() {
    P_Behaviour::OnEnable();
    m_TauntTime = 0;
    m_MaxTauntTime = m_SumoAbility ? m_SumoAbility->m_TauntWaitingTime : 0;
}

void SumoBehaviour::OnUpdate() {
    P_Behaviour::OnUpdate();
    if (m_TauntTime < m_MaxTauntTime) {
        m_TauntTime += engine::Time::DeltaTime();
        return;
    }
    // The timer stays full while one of these states blocks the taunt, so the taunt comes on the
    // first update after the unit leaves them.
    switch (unitState) {
    case State::Taunt:
    case State::Death:
    case State::KnockBack:
    case State::Idle:
    case State::Win:
    case State::RunToHandWeapon:
    case State::FlyAway:
        return;
    default:
        SetUnitState(TauntState::Instance());
    }
}

void SumoBehaviour::OnTauntEnter() {
    unitState = State::Taunt;
    SetTriggerAnim("Taunt");
    // Enemies receive a list position, not a pointer; -1 means this unit is not among the players.
    int index = -1;
    if (UnitManager* um = UnitManager::Instance()) {
        auto& players = um->players;
        auto it = std::find(players.begin(), players.end(), this);
        if (it != players.end()) index = static_cast<int>(it - players.begin());
    }
    if (UnitEvent* ev = UnitEvent::Instance()) ev->SumoAttractEnemy(index);
    // Resetting on entry makes the next wait count from the taunt itself, not from the moment the
    // timer filled.
    m_TauntTime = 0;
    if (PoolManager* pool = PoolManager::Existing(); pool && tf_BossScalePoint)
        pool->EnableVFX(kSkillSumo, tf_BossScalePoint->transform());
}
