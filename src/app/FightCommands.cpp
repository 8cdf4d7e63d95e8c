#include "app/FightCommands.h"

#include "app/ScriptRunner.h"
#include "battle/UnitManager.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "levels/PoolManager.h"

#include <cstdio>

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

// The continue offer of a second lost battle in a row (from level 4) is showing: the battle is paused
// with gameStart still set and no hero alive. Nothing else pauses a battle that has no hero left.
bool ContinueOfferShowing() {
    GameManager* gm = GameManager::Instance();
    UnitManager* referee = UnitManager::Instance();
    return gm && referee && gm->gameStart && engine::Time::TimeScale() == 0.0f &&
           referee->CountPlayersAlive() <= 0;
}

std::optional<std::string> RefuseContinueOffer(engine::Harness& h) {
    // The popup's refusal (Part 9.5): the referee's RefuseContinueLevelWithSuppoter resumes the game,
    // pays the battle's gold, ends the battle and reloads the level after the result screen's wait.
    UnitManager::Instance()->RefuseContinueLevelWithSuppoter();
    PoolManager* pool = PoolManager::Instance();
    const double wait = PoolManager::kResultScreenWait + 1.0;
    if (!h.RunUntil([pool] { return !pool->IsRunning(pool->LoadRoutine()); }, wait))
        return "the level was not set up again within " + std::to_string(static_cast<int>(wait)) +
               " seconds of refusing the continue offer";
    std::printf("fight: refused the continue offer; level %d is set up again (fight again to play it)\n",
                DataManager::Instance()->GetCurrentLevel());
    return std::nullopt;
}

// Without the screens, the dice, the banner wait and the music.
std::optional<std::string> StartFight() {
    GameManager* gm = GameManager::Instance();
    if (gm->gameStart) return "the battle is already running";
    // A level whose map could not be read has no waves: nothing to fight, and nothing to win.
    if (gm->m_WaveAmount < 1) return "this level could not be loaded, so there is nothing to fight";
    gm->SetGameStart();
    gm->BeginLevelCoolDownTime();
    gm->gameStart = true;
    UnitEvent* hub = UnitEvent::Instance();
    hub->BeginFight();
    hub->ChooseNearestTarget();
    UIEvent::Instance()->ActivateWeaponBtn(true);
    return std::nullopt;
}

void AddFightCommands(ScriptRunner& runner) {
    runner.AddCommand("fight", [&runner](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "fight takes no arguments";
        // Until the continue popup exists, nothing else can answer the offer headless.
        if (ContinueOfferShowing()) return RefuseContinueOffer(runner.GetHarness());
        return StartFight();
    });
    runner.AddQuery("referee.", [](const std::string& field) -> std::optional<nlohmann::json> {
        nlohmann::json all = RefereeJson();
        if (!all.contains(field)) return std::nullopt;
        return all[field];
    });
    runner.AddDumpSection("referee", RefereeJson);
}
