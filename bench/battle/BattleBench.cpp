// The battle in the game scene, headless.
// BM_BattleFrame/N: one frame (physics steps, unit states, crowd, animators) with N units fighting,
// half heroes and half enemies, none of them dying. BM_HeadlessBattle: a whole 3-wave level from
// the fight to its result; x_realtime is simulated seconds per wall-clock second (on one core: the
// engine runs single-threaded).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "core/CoolDownGeneral.h"
#include "core/UnitEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "game/ConfigAssets.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "levels/PoolManager.h"
#include "engine/nav/NavigationSystem.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kThreeWaveLevel = 11;

class BattleGame {
public:
    // With onDisk false the save lives in memory only: the store's per-frame commit is left out.
    explicit BattleGame(int level, bool onDisk = true) {
        dir_ = fs::temp_directory_path() / ("bm-battle-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        ConfigAssets::Unload();
        engine::EngineConfig cfg;
        if (onDisk) cfg.storePath = dir_ / "save.db";
        cfg.startScene = GameScenes::kGameScene;
        GameScenes::Register();
        h = std::make_unique<engine::Harness>(cfg);
        h->Launch();
        if (level != 1) {
            // As if the game had been started at that level.
            DataManager::Instance()->SetGameLevel(level);
            GameManager::Instance()->ReadLevelMap();
            PoolManager::Instance()->ReadJsonAndLoadMap2();
        }
    }
    ~BattleGame() {
        h.reset();
        engine::Engine::ClearSceneRegistry();
        ConfigAssets::Unload();
        fs::remove_all(dir_);
    }

    // What the level-begin sequence does.
    static void Fight() {
        GameManager* gm = GameManager::Instance();
        gm->SetGameStart();
        gm->BeginLevelCoolDownTime();
        gm->gameStart = true;
        UnitEvent::Instance()->BeginFight();
        UnitEvent::Instance()->ChooseNearestTarget();
    }

    std::unique_ptr<engine::Harness> h;

private:
    fs::path dir_;
};

// An enemy taken from the pool and set up as the wave spawner does.
UnitBehavior* SpawnEnemy(const engine::Vec3& pos) {
    UnitBehavior* e = PoolManager::Instance()->EnableEnemy(0);
    e->unitSide = UnitSide::Enemy;
    e->unit->runningSpeed = e->unit->infor->runningSpeed;
    e->unit->SetupDmgAndHealthFormula(1, 1);
    e->knockEnemyPercent = PoolManager::kEnemyKnockPercent;
    e->transform().SetPosition(pos);
    e->Owner().SetActive(true);
    e->transform().SetRotation(engine::math::Euler(0, 180, 0));
    UnitManager::Instance()->AddEnemy(e);
    return e;
}

// Two blocks facing each other across the middle of the navigation area.
engine::Vec3 BlockPosition(int i, int perSide, bool enemy) {
    const int cols = std::min(perSide, 20);
    const float x = -8.0f + 16.0f * (static_cast<float>(i % cols) + 0.5f) / static_cast<float>(cols);
    const float row = static_cast<float>(i / cols);
    const float z = 1.0f + 0.8f * row;
    return {x, 0.0f, enemy ? z : -z};
}

void BM_BattleFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    auto game = std::make_unique<BattleGame>(1);
    UnitManager* referee = UnitManager::Instance();
    referee->DisableAndClearPlayers();
    referee->DisableAndClearEnemies();
    // The game's crowd holds 128 agents, more than a level ever fields; this one fields more.
    auto& nav = game->h->GetEngine().System<engine::NavigationSystem>();
    engine::NavCrowdSettings crowd = nav.CrowdSettings();
    crowd.maxAgents = std::max(crowd.maxAgents, static_cast<int>(state.range(0)) + 16);
    nav.SetCrowdSettings(crowd);
    const int perSide = static_cast<int>(state.range(0)) / 2;
    for (int i = 0; i < perSide; ++i) {
        PoolManager::Instance()->SpawnUnitWithInfo(0, BlockPosition(i, perSide, false), true);
        SpawnEnemy(BlockPosition(i, perSide, true));
    }
    // Nobody dies: the frame measured is always the full fight.
    for (UnitBehavior* u : referee->players)
        u->unit->health = 1e9f;
    for (UnitBehavior* u : referee->enemies)
        u->unit->health = 1e9f;
    // Nor does the clock run out: the level's time limit would end the fight after four minutes of
    // game time, and a fast frame measures that many, leaving only the next level's few enemies.
    GameManager::Instance()->m_LvTimeOut->m_MaxCdTime = 1e9;
    BattleGame::Fight();
    game->h->StepFrames(120); // the blocks meet
    // The fewest fighting on each side over the measured frames: N/2 each when every frame measured
    // is the fight it names.
    int fightingPlayers = perSide, fightingEnemies = perSide;
    for (auto _ : state) {
        game->h->StepFrame(kFrame);
        fightingPlayers = std::min(fightingPlayers, referee->CountFightingPlayers());
        fightingEnemies = std::min(fightingEnemies, referee->CountFightingEnemies());
    }
    state.counters["fightingPlayers"] = fightingPlayers;
    state.counters["fightingEnemies"] = fightingEnemies;
}
BENCHMARK(BM_BattleFrame)->Arg(20)->Arg(80)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// Heroes strong enough to clear all three waves, so every run plays the level to its win.
void StrengthenHeroes() {
    auto& records = DataManager::Instance()->unitData->unitLvData;
    records[0].presLv = 3;
    records[0].level = 20;
}

void HeadlessBattle(benchmark::State& state, bool onDisk) {
    engine::Log::SetEnabled(false);
    double simulated = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BattleGame>(kThreeWaveLevel, onDisk);
        StrengthenHeroes();
        PoolManager::Instance()->SetupStartingUnitByTalent(10);
        state.ResumeTiming();

        BattleGame::Fight();
        GameManager* gm = GameManager::Instance();
        const double start = game->h->GameTime();
        while (gm->gameStart && game->h->GameTime() - start < 300)
            game->h->StepFrame(kFrame);
        simulated += game->h->GameTime() - start;
        if (DataManager::Instance()->GetCurrentLevel() > kThreeWaveLevel) ++won;

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
// What the battle itself costs: the save in memory, as balance runs keep it.
void BM_HeadlessBattle(benchmark::State& state) {
    HeadlessBattle(state, false);
}
BENCHMARK(BM_HeadlessBattle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same with the save on disk, committed as the game does (brawlmore-sim --data-dir): at the end
// of a frame with writes; the cooldowns' per-frame stamps alone at most once a second.
void BM_HeadlessBattleSavedToDisk(benchmark::State& state) {
    HeadlessBattle(state, true);
}
BENCHMARK(BM_HeadlessBattleSavedToDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
