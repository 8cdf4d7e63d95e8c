/*
 * Adds saved progress and wave-change handling to the shared unit behaviour. Enabling copies the
 * class's prestige level and level from the save, and while listening, a hero caught off stage by
 * the wave event is switched off.
 */
#include "battle/P_Behaviour.h"

#include "battle/Unit.h"
#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "game/DataManager.h"

void P_Behaviour::ResetScale() {
    transform().SetLocalScale(engine::Vec3(2.0f));
    if (tf_BossScalePoint) tf_BossScalePoint->transform().SetLocalScale(engine::Vec3(1.0f));
}

void P_Behaviour::SetUnitDieWhenOnAir() {
    // Heroes already on stage stay in the fight.
    if (onStage) return;
    onStage = false;
    // Health is set directly, so Unit::CheckDie does not run from here and no death routine
    // starts.
    if (unit) unit->health = 0;
    Owner().SetActive(false);
}

void P_Behaviour::OnEnable() {
    UnitBehavior::OnEnable();
    DataManager* dm = DataManager::Instance();
    if (!dm || !unit) return;
    const auto& records = dm->unitData->unitLvData;
    const auto i = static_cast<size_t>(unit->unitClass);
    // A class without a record keeps the values it had before.
    if (i < records.size()) {
        m_PresLevel = records[i].presLv;
        m_Level = records[i].level;
    }
}

void P_Behaviour::StartListenToEvent() {
    UnitBehavior::StartListenToEvent();
    EventManager::StartListening(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), this,
                                 &P_Behaviour::SetUnitDieWhenOnAir);
}

void P_Behaviour::StopListenToEvent() {
    UnitBehavior::StopListenToEvent();
    EventManager::StopListening(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), this,
                                &P_Behaviour::SetUnitDieWhenOnAir);
}
