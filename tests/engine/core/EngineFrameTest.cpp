// The frame: fixed steps from a capped accumulator, time inside steps, lifecycle notifications,
// finding objects, scene switches with a held background load.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "support/Probe.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace testsupport;

namespace {

// Steps the engine by hand through the harness and checks what a frame does: how many physics
// steps it runs, which clock a component reads inside one, which notifications fire and when
// scenes switch. StepClock samples the time functions from within fixed steps, while probes write
// hook names into a shared trace that tests clear just before the part they compare. Scenes are
// registered before launch, because launching builds scene 0.
class StepClock : public Component {
public:
    std::vector<std::pair<float, double>> seen;
    void OnFixedUpdate() override { seen.push_back({Time::DeltaTime(), Time::GameTime()}); }
};

class Frames : public ::testing::Test {
protected:
    // The registry is static and its builders capture test locals by reference, so an entry left
    // behind would be called with dangling references by a later test.
    void TearDown() override { Engine::ClearSceneRegistry(); }
};

TEST_F(Frames, FixedStepsFollowGameTimeAndAreCapped) {
    Harness h;
    h.Launch();
    auto* clock = h.GetScene().CreateObject("c")->AddComponent<StepClock>();
    h.StepFrames(60);
    // Sixty frames of 1/60 s make 1 s of game time, and 1 / 0.02 gives 50 steps.
    EXPECT_EQ(h.PhysicsStepCount(), 50u);
    ASSERT_FALSE(clock->seen.empty());
    EXPECT_FLOAT_EQ(clock->seen.back().first, 0.02f) << "frame time reads the fixed step inside a step";
    EXPECT_NEAR(clock->seen.back().second, 1.0, 1e-9) << "game time reads the physics clock inside a step";

    uint64_t before = h.PhysicsStepCount();
    h.StepFrame(5.0);
    EXPECT_NEAR(h.FrameTime(), 1.0 / 3.0, 1e-12) << "a long frame is capped";
    // A third of a second holds 16 whole steps of 0.02 s (16.67), and the remainder left in the
    // accumulator can add one more.
    EXPECT_LE(h.PhysicsStepCount() - before, 17u);

    before = h.PhysicsStepCount();
    h.StepPhysicsOnly(3);
    EXPECT_EQ(h.PhysicsStepCount() - before, 3u);
}

TEST_F(Frames, BackgroundAndQuitNotificationsInOrder) {
    Trace t;
    testsupport::TempFolder dir("frames");
    EngineConfig cfg;
    // The store needs a real file so that the value written before Quit can be read back after
    // Relaunch.
    cfg.storePath = dir / "save.db";
    Engine::RegisterScene(0, "game", [&](Scene& s) { AddProbe(*s.CreateObject("a"), "a", t); });
    {
        Harness h(cfg);
        h.Launch();
        h.StepFrame();
        // Drops the creation, enable, start and first update entries, which is why no a.start
        // shows up in the expected list.
        t.clear();
        h.EnterBackground();
        double gt = h.GameTime();
        h.StepFrames(10);
        EXPECT_EQ(h.GameTime(), gt) << "no frames run in the background";
        h.AdvanceWall(30);
        h.ExitBackground();
        h.StepFrame();
        EXPECT_NEAR(h.FrameTime(), 1.0 / 60.0, 1e-12) << "time away is not fed into frame time";
        h.Store().SetInt("k", 5);
        h.Quit();
        // How many fixed steps fall into a frame depends on the accumulator's remainder, so those
        // entries are removed before the exact comparison.
        std::erase_if(t, [](const std::string& s) { return s.ends_with(".fixed"); });
        EXPECT_EQ(t, (Trace{"a.blur", "a.pause", "a.resume", "a.focus", "a.update", "a.quit", "a.disable",
                            "a.destroy"}));
        h.Relaunch();
        EXPECT_EQ(h.Store().GetInt("k"), 5) << "quit syncs the store";
    }
}

TEST_F(Frames, FindByTypeNameAndTagIncludingInactiveForTypes) {
    Harness h;
    h.Launch();
    Scene& s = h.GetScene();
    SceneObject* hidden = s.CreateObject("popup");
    // Deactivated before the probe is added, so the type lookup below has just an inactive object
    // to find.
    hidden->SetActive(false);
    auto* p = hidden->AddComponent<Probe>();
    SceneObject* tagged = s.CreateObject("cam");
    tagged->SetTag("MainCamera");
    EXPECT_EQ(s.Find<Probe>(), p) << "types are found on inactive objects too";
    EXPECT_EQ(s.FindObject("popup"), nullptr);
    EXPECT_EQ(s.FindObject("popup", true), hidden);
    EXPECT_EQ(s.FindWithTag("MainCamera"), tagged);
    EXPECT_EQ(p->TypeName(), "Probe");
}

TEST_F(Frames, BackgroundLoadHoldsAtNinetyPercentUntilAllowedAndSurvivorsStay) {
    Trace t;
    Engine::RegisterScene(0, "loading", [&](Scene& s) {
        // keeper and bar differ only in DontDestroyOnLoad, so the switch must destroy one and
        // leave the other alone.
        SceneObject* keeper = s.CreateObject("Loading");
        keeper->DontDestroyOnLoad();
        AddProbe(*keeper, "keeper", t);
        AddProbe(*s.CreateObject("bar"), "bar", t);
    });
    Engine::RegisterScene(1, "game", [&](Scene& s) { AddProbe(*s.CreateObject("game"), "game", t); });
    Harness h;
    h.SetSceneLoadFrames(10);
    h.Launch();
    auto op = h.GetEngine().LoadSceneAsync(1);
    // Three times the ten frames the load takes, so the stop at 0.9 comes from the held activation
    // and not from unfinished loading.
    h.StepFrames(30);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(h.GetEngine().ActiveSceneIndex(), 0);
    t.clear();
    op->allowSceneActivation = true;
    h.StepFrame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(h.GetEngine().ActiveSceneIndex(), 1);
    // The old scene's objects go before the new scene's are created, and the keeper gets neither
    // hook.
    EXPECT_EQ(Only(t, {"destroy", "create"}), (Trace{"bar.destroy", "game.create"}));
    EXPECT_NE(h.GetScene().FindObject("Loading"), nullptr);
    EXPECT_EQ(h.GetScene().FindObject("bar"), nullptr);
}

} // namespace
