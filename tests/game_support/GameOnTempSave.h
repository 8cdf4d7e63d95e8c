#pragma once
// The real game scene on a save of its own in a temporary folder: the harness is made in SetUp and
// the game started by the test, at level 1 or at a saved level.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "game/ConfigAssets.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"

namespace gamesupport {

class GameOnTempSave : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigAssets::Unload();
        engine::EngineConfig cfg;
        cfg.storePath = save_ / "save.db";
        cfg.startScene = GameScenes::kGameScene;
        GameScenes::Register();
        h = std::make_unique<engine::Harness>(cfg);
    }
    void TearDown() override {
        h.reset();
        engine::Engine::ClearSceneRegistry();
        ConfigAssets::Unload();
    }

    // Starts the game at a saved level, as a player who got there would.
    void StartAtLevel(int level) {
        h->Launch();
        if (level == 1) return;
        h->Store().SetInt("level", level);
        h->Store().Flush(true);
        h->Kill();
        ConfigAssets::Unload();
        h->Launch();
    }
    // Back to a fresh save, for the next case of a table.
    void FreshSave() {
        h->Kill();
        ConfigAssets::Unload();
        save_.Clear();
    }

    std::unique_ptr<engine::Harness> h;

private:
    testsupport::TempFolder save_{"game"};
};

} // namespace gamesupport
