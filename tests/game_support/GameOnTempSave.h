#pragma once
// The real game scene on a save of its own in a temporary folder: the harness is made in SetUp and
// the game started by the test, at level 1 or at a saved level; and the player's taps and waits.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/sdk/HouseAds.h"
#include "engine/sdk/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiQuery.h"
#include "game/ConfigAssets.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"
#include "ui/RewardedVideo.h"

namespace gamesupport {

class GameOnTempSave : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigAssets::Unload();
        engine::EngineConfig cfg;
        cfg.storePath = save_ / "save.db";
        cfg.startScene = GameScenes::kGameScene;
        GameScenes::Register();
        // Rewarded videos end at once; no banner or interstitial covers the screens (tests of the
        // adverts install their own).
        engine::Services::SetInstaller([](engine::Services& s) {
            if (auto* house = dynamic_cast<engine::HouseAds*>(&s.Ads())) {
                house->GetSettings() = engine::HouseAds::InstantSettings();
                house->GetSettings().bannerAndInterstitials = false;
            }
        });
        // No video can play unless a test asks for the adverts (RewardedVideo::UseAdsPlayer) or a player.
        RewardedVideo::SetPlayer({});
        h = std::make_unique<engine::Harness>(cfg);
    }
    void TearDown() override {
        h.reset();
        engine::Services::SetInstaller(nullptr);
        RewardedVideo::UseAdsPlayer();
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
    // Started, with the two frames the screens take to settle.
    void Start(int level = 1) {
        StartAtLevel(level);
        h->StepFrames(2);
    }
    // A tap on a named element, and the frame that handles it.
    void Tap(const std::string& name) {
        ASSERT_EQ(h->Tap(name), std::nullopt);
        h->StepFrame();
    }
    bool Visible(const std::string& name) {
        engine::SceneObject* o = engine::UiFind(h->GetScene(), name);
        return o && engine::UiIsVisible(*o);
    }
    // Game time at 60 frames a second.
    void Seconds(double s) { h->StepFrames(static_cast<int>(s * 60.0 + 0.5)); }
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
