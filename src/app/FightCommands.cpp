#include "app/FightCommands.h"

#include "app/ScriptRunner.h"
#include "battle/UnitManager.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/core/Engine.h"
#include "game/GameManager.h"
#include "inventory/WeaponManager.h"

namespace {

nlohmann::json RefereeJson() {
    UnitManager* referee = engine::Engine::Current().GetScene().Find<UnitManager>();
    if (!referee)
        return {{"playersAlive", 0}, {"enemiesAlive", 0}, {"fightingPlayers", 0}, {"fightingEnemies", 0}};
    return {
        {"playersAlive", referee->CountPlayersAlive()},
        {"enemiesAlive", referee->CountEnemiesAlive()},
        {"fightingPlayers", referee->CountFightingPlayers()},
        {"fightingEnemies", referee->CountFightingEnemies()},
        {"spawnLose", referee->spawnLose},
        {"handWeapons", referee->atvHandWeapon.size()},
        {"bombs", referee->atvBombWeapon.size()},
    };
}

} // namespace

// Without the screens, the dice, the banner wait and the music.
std::optional<std::string> StartFight() {
    GameManager* gm = GameManager::Instance();
    if (gm->gameStart) return "the battle is already running";
    // A level whose map could not be read has no waves: nothing to fight, and nothing to win.
    if (gm->m_WaveAmount < 1) return "this level could not be loaded, so there is nothing to fight";
    gm->SetGameStart();
    gm->BeginLevelCoolDownTime();
    gm->gameStart = true;
    // The weapon buttons are dealt from the equipment: each shown button takes its queued item.
    WeaponManager::Instance()->DealBattleButtons();
    UnitEvent* hub = UnitEvent::Instance();
    hub->BeginFight();
    hub->ChooseNearestTarget();
    UIEvent::Instance()->ActivateWeaponBtn(true);
    return std::nullopt;
}

void AddFightCommands(ScriptRunner& runner) {
    runner.AddCommand("fight", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "fight takes no arguments";
        return StartFight();
    });
    runner.AddQuery("referee.", [](const std::string& field) -> std::optional<nlohmann::json> {
        nlohmann::json all = RefereeJson();
        if (!all.contains(field)) return std::nullopt;
        return all[field];
    });
    runner.AddDumpSection("referee", RefereeJson);
}
