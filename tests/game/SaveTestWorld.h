#pragma once
// A game process for save-data tests: a store in a fresh temp folder, a small game scene holding
// DataManager and ConfigManager, start, quit, restart as a new process, and hand edits of the save
// made while the game is closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "game/ConfigAssets.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "support/TempFolder.h"

namespace gametest {

namespace fs = std::filesystem;

using TempFolder = testsupport::TempFolder;

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Warnings logged since the last ClearLines.
inline std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    return out;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

class SaveTestWorld : public ::testing::Test {
protected:
    static constexpr int kScene = 1;

    void SetUp() override {
        ConfigAssets::Unload();
        engine::Screen::Reset();
        engine::Log::ClearLines();
        engine::EngineConfig config;
        config.storePath = folder_.Path() / "save.db";
        config.startScene = kScene;
        harness_ = std::make_unique<engine::Harness>(config);
        engine::Engine::RegisterScene(kScene, "save test", [this](engine::Scene& s) {
            s.GetEngine().SetExecutionOrder({"DataManager", "ConfigManager"});
            // First, so that only the execution order puts the managers ahead of it.
            if (extraBuild) extraBuild(s);
            s.CreateObject("DataManager")->AddComponent<DataManager>();
            s.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
        });
    }

    void TearDown() override {
        harness_.reset();
        engine::Engine::ClearSceneRegistry();
        ConfigAssets::Unload();
        engine::Assets::SetRoot({});
        engine::Screen::Reset();
    }

    engine::Harness& H() { return *harness_; }
    void Start() {
        H().Launch();
        H().StepFrame();
    }
    // Quit as a player would, then start a new process on the same save.
    void Restart() {
        H().Quit();
        ConfigAssets::Unload();
        Start();
    }
    DataManager& Data() { return *DataManager::Instance(); }
    engine::KeyValueStore& Store() { return H().Store(); }

    // The save as another program sees it, with the game closed.
    void EditSave(const std::function<void(engine::KeyValueStore&)>& edit) {
        auto store = engine::KeyValueStore::Open(folder_.Path() / "save.db");
        edit(*store);
        store->Flush(true);
    }

    std::function<void(engine::Scene&)> extraBuild;

private:
    TempFolder folder_;
    std::unique_ptr<engine::Harness> harness_;
};

} // namespace gametest
