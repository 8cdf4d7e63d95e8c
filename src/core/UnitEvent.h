/*
 * Lets battle code signal units without holding references to them: a method call raises the
 * matching multicast, which carries at most one value, passed on unchanged. The hub keeps no
 * battle state, so it does not check the order of calls, such as a fight beginning before a wave
 * is awaited.
 */
#pragma once
// Typed hub of the battle-unit events.
#include <glm/vec3.hpp>

#include "core/Singleton.h"
#include "engine/core/Multicast.h"

class UnitEvent : public Singleton<UnitEvent> {
public:
    engine::Multicast<> OnSetUnitEndState;
    engine::Multicast<> OnChooseNearestTarget;
    engine::Multicast<> OnBeginFight;
    engine::Multicast<> OnSetPlayersWaitForNewWave;
    engine::Multicast<> OnSetPlayersFightForNewWave;
    engine::Multicast<> OnFixFlyAwayOnNewWave;
    engine::Multicast<int> OnSpawnAfterLose;
    engine::Multicast<> OnSetStopAnimateDie;
    engine::Multicast<glm::vec3> OnKnockBackAllPlayers;
    engine::Multicast<> OnClearUnitDie;
    engine::Multicast<> OnRunToStage;
    engine::Multicast<int> OnSumoAttractEnemy;

    // Raises OnSetUnitEndState: the method and event names differ here, so search for both when
    // tracing listeners.
    void SetUnitAnimWin() { OnSetUnitEndState.Raise(); }
    void ChooseNearestTarget() { OnChooseNearestTarget.Raise(); }
    void BeginFight() { OnBeginFight.Raise(); }
    void SetPlayersWaitForNewWave() { OnSetPlayersWaitForNewWave.Raise(); }
    void SetPlayersFightForNewWave() { OnSetPlayersFightForNewWave.Raise(); }
    void FixFlyAwayOnNewWave() { OnFixFlyAwayOnNewWave.Raise(); }
    void SpawnAfterLose(int amount) { OnSpawnAfterLose.Raise(amount); }
    void SetStopAnimateDie() { OnSetStopAnimateDie.Raise(); }
    void KnockBackAllPlayers(glm::vec3 knockPos) { OnKnockBackAllPlayers.Raise(knockPos); }
    void ClearUnitDie() { OnClearUnitDie.Raise(); }
    void RunToStage() { OnRunToStage.Raise(); }
    void SumoAttractEnemy(int targetIndex) { OnSumoAttractEnemy.Raise(targetIndex); }
};
