#pragma once
// The real game scene in a test: its managers, arena, unit templates and pools, started on a fresh save
// in a temporary folder, optionally on a copy of the assets a test has changed (a level map, a broken
// file). PoolManager's creation hook loads the current level while the scene starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitInformation.h"
#include "battle/UnitManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/testing/Harness.h"
#include "game/ConfigAssets.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "levels/LevelTestSupport.h"
#include "levels/PoolManager.h"
#include "scenes/GameScenes.h"

namespace leveltest {

class GameSceneWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigAssets::Unload();
        engine::Log::ClearLines();
    }

    void TearDown() override {
        h.reset();
        engine::Engine::ClearSceneRegistry();
        engine::Assets::SetRoot({});
        ConfigAssets::Unload();
    }

    // Before Start: the game reads a copy of the shipped assets changed by `edit` (given its root).
    void EditAssets(const std::function<void(const std::filesystem::path&)>& edit) {
        assets_ = std::make_unique<TempFolder>("assets");
        CopyShippedAssets(assets_->Path());
        edit(assets_->Path());
        engine::Assets::SetRoot(assets_->Path());
    }

    void Start() {
        engine::EngineConfig cfg;
        cfg.storePath = data_.Path() / "save.db";
        cfg.startScene = GameScenes::kFirstScene;
        GameScenes::Register();
        h = std::make_unique<engine::Harness>(cfg);
        h->Launch();
        GameScenes::WaitUntilPlayable(*h);
    }

    UnitManager& Referee() { return *UnitManager::Instance(); }
    PoolManager& Pool() { return *PoolManager::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    DataManager& Data() { return *DataManager::Instance(); }
    const UnitGeneralInfor& General() { return *Data().unitConfigInfor; }

    static engine::Vec3 Pos(const UnitBehavior* b) { return b->Owner().transform().Position(); }
    static bool Near(engine::Vec3 a, engine::Vec3 b) { return glm::length(a - b) < 1e-4f; }

    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    std::unique_ptr<engine::Harness> h;

private:
    TempFolder data_{"data"};
    std::unique_ptr<TempFolder> assets_;
};

} // namespace leveltest
