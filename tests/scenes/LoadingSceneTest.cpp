// The loading scene: the bar fills over at least 2.5 s, however quickly the game scene loads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/Loading.h"
#include "scenes/LoadingScene.h"
#include "support/TempFolder.h"

namespace {

class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::RegisterScene(GameScenes::kLoadingScene, "Loading", LoadingScene::Build);
        // A stand-in for the game scene: the test is about the wait, not what comes after it.
        engine::Engine::RegisterScene(GameScenes::kGameScene, "Game",
                                      [](engine::Scene& s) { s.CreateObject("GameRoot"); });
    }
    // The background load takes `loadFrames` frames of 1/60 s.
    void Start(int loadFrames) {
        engine::EngineConfig cfg;
        cfg.storePath = data_.Path() / "save.db";
        cfg.startScene = GameScenes::kLoadingScene;
        cfg.sceneLoadFrames = loadFrames;
        h = std::make_unique<engine::Harness>(cfg);
        h->Launch();
    }
    // Game time when the loading scene was last up.
    double RunUntilGameScene(float* lastFill = nullptr) {
        double shownUntil = 0;
        while (h->GetEngine().ActiveSceneIndex() == GameScenes::kLoadingScene && h->GameTime() < 10.0) {
            if (lastFill) *lastFill = Bar().Fill();
            shownUntil = h->GameTime();
            h->StepFrame();
        }
        return shownUntil;
    }
    void TearDown() override {
        h.reset();
        engine::Engine::ClearSceneRegistry();
    }

    Loading& Bar() { return *h->GetEngine().GetScene().Find<Loading>(); }
    float BarX() { return Bar().rect_loading.Get()->transform().LocalPosition().x; }
    float BarWidth() { return Bar().rect_loading.Get()->GetComponent<engine::RectTransform>()->Size().x; }

    testsupport::TempFolder data_{"loading"};
    std::unique_ptr<engine::Harness> h;
};

TEST_F(LoadingSceneTest, AOneSecondLoadStillShowsTheBarForTwoAndAHalfSecondsAndEndsFull) {
    Start(60);
    ASSERT_EQ(h->GetEngine().ActiveSceneIndex(), GameScenes::kLoadingScene);
    h->StepFrame();
    EXPECT_EQ(Bar().versionText.Get()->text, "v" + engine::AppInfo::Version());

    h->AdvanceGameTime(1.02 - h->GameTime());
    ASSERT_NE(Bar().operation, nullptr);
    EXPECT_GE(Bar().operation->progress, 0.9f) << "the background load should be done by now";
    EXPECT_EQ(h->GetEngine().ActiveSceneIndex(), GameScenes::kLoadingScene);
    // The bar grows from its left end: 40 % of 850 wide, its centre 255 left of the track's.
    const float fill = Bar().Fill();
    EXPECT_NEAR(fill, 0.4f, 0.02f);
    EXPECT_NEAR(BarWidth(), fill * Loading::widthMax, 0.01f);
    EXPECT_NEAR(BarX(), (1.0f - fill) * Loading::InitPos, 0.01f);
    EXPECT_NEAR(BarX() - BarWidth() / 2, Loading::InitPos, 0.01f);

    float lastFill = 0;
    const double shownUntil = RunUntilGameScene(&lastFill);
    EXPECT_EQ(h->GetEngine().ActiveSceneIndex(), GameScenes::kGameScene);
    EXPECT_GE(shownUntil, Loading::TIMELOADING);
    EXPECT_LT(shownUntil, Loading::TIMELOADING + 0.1);
    EXPECT_FLOAT_EQ(lastFill, 1.0f);
    // The loader went along into the game scene, its bar full.
    Loading* survivor = h->GetEngine().GetScene().Find<Loading>();
    ASSERT_NE(survivor, nullptr);
    EXPECT_TRUE(survivor->operation->isDone);
    EXPECT_FLOAT_EQ(survivor->Fill(), 1.0f);
}

TEST_F(LoadingSceneTest, ASlowLoadKeepsTheFullBarUpUntilTheGameSceneIsReady) {
    // Four seconds of loading.
    Start(240);
    h->AdvanceGameTime(3.0);
    EXPECT_EQ(h->GetEngine().ActiveSceneIndex(), GameScenes::kLoadingScene);
    EXPECT_FLOAT_EQ(Bar().Fill(), 1.0f);
    const double shownUntil = RunUntilGameScene();
    EXPECT_EQ(h->GetEngine().ActiveSceneIndex(), GameScenes::kGameScene);
    EXPECT_GE(shownUntil, 3.9);
    EXPECT_LT(shownUntil, 4.2);
}

} // namespace

namespace {

// The game as the window starts it: the loading scene first, then the real game scene.
TEST(LoadingIntoTheGame, TheGameSceneComesUpBehindTheLoadingScreenAndQuitsCleanly) {
    testsupport::TempFolder data{"loading-game"};
    GameScenes::Register();
    engine::EngineConfig cfg;
    cfg.storePath = data.Path() / "save.db";
    cfg.startScene = GameScenes::kLoadingScene;
    {
        engine::Harness h(cfg);
        h.Launch();
        h.AdvanceGameTime(2.0);
        EXPECT_EQ(h.GetEngine().ActiveSceneIndex(), GameScenes::kLoadingScene);
        GameScenes::WaitUntilPlayable(h);
        EXPECT_GE(h.GameTime(), Loading::TIMELOADING);
        h.StepFrames(5);
        h.Quit();
    }
    engine::Engine::ClearSceneRegistry();
}

} // namespace
