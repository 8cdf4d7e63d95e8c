// The self-deactivating Enable, ObjectPair and StopTime, run in a harness on game time.
#include <gtest/gtest.h>

#include "core/Enable.h"
#include "core/ObjectPair.h"
#include "core/StopTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

class SmallComponents : public ::testing::Test {
protected:
    void SetUp() override { h.Launch(); }
    void TearDown() override { h.Quit(); }

    engine::Harness h;
};

TEST_F(SmallComponents, EnableSwitchesItsObjectOffAfterItsTime) {
    engine::SceneObject* notice = h.GetScene().CreateObject("notice");
    notice->AddComponent<Enable>(1.0f);
    // Stops at 0.9 of 1.0 seconds, and the next advance reaches 1.1, so both checks keep clear of
    // the exact moment.
    h.AdvanceGameTime(0.9);
    EXPECT_TRUE(notice->ActiveSelf());
    h.AdvanceGameTime(0.2);
    EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(SmallComponents, ReEnablingRestartsTheCountdown) {
    engine::SceneObject* notice = h.GetScene().CreateObject("notice");
    notice->AddComponent<Enable>(1.0f);
    h.AdvanceGameTime(0.6);
    // Off and on again with no step between. After another 0.6 seconds, 1.2 have passed since the
    // first enable but only 0.6 since the second, so the object must still be on; 0.5 more makes
    // 1.1 and switches it off.
    notice->SetActive(false);
    notice->SetActive(true);
    h.AdvanceGameTime(0.6);
    EXPECT_TRUE(notice->ActiveSelf()) << "the first countdown was cancelled by the re-enable";
    h.AdvanceGameTime(0.5);
    EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(SmallComponents, EnableCountsGameTimeAndStopsWithIt) {
    engine::SceneObject* notice = h.GetScene().CreateObject("notice");
    notice->AddComponent<Enable>(0.5f);
    // At scale zero, 120 frames pass without any game time, so the half-second countdown must not
    // move. Counting frames or real time would switch the object off here.
    engine::Time::SetTimeScale(0.0f);
    h.StepFrames(120);
    EXPECT_TRUE(notice->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    h.AdvanceGameTime(0.6);
    EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(SmallComponents, EnableOnAChildOnlySwitchesTheChild) {
    engine::SceneObject* parent = h.GetScene().CreateObject("popup");
    engine::SceneObject* child = parent->CreateChild("flash");
    // The component sits on the child, so the switch-off must stay there and not climb to the
    // popup.
    child->AddComponent<Enable>(0.2f);
    h.AdvanceGameTime(0.3);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_TRUE(parent->ActiveSelf());
}

TEST_F(SmallComponents, ObjectPairSetsBothAlike) {
    ObjectPair pair{h.GetScene().CreateObject("hand"), h.GetScene().CreateObject("panel")};
    // Makes the two differ first, so the next call has to set both to the same state; flipping
    // each one would leave them unequal.
    pair.go2->SetActive(false);
    pair.SetActive(true);
    EXPECT_TRUE(pair.go1->ActiveSelf());
    EXPECT_TRUE(pair.go2->ActiveSelf());
    // With one half destroyed, the call must pass over it and still reach the other.
    pair.go1->Destroy();
    pair.SetActive(false);
    EXPECT_FALSE(pair.go2->ActiveSelf());
}

TEST_F(SmallComponents, StopTimeStopsGameTimeOnEveryEnable) {
    engine::SceneObject* pause = h.GetScene().CreateObject("pop_Pause");
    // Hidden before StopTime is added, so adding it does not count as an enable and the scale
    // stays at 1.
    pause->SetActive(false);
    pause->AddComponent<StopTime>();
    EXPECT_FLOAT_EQ(h.TimeScale(), 1.0f) << "nothing happens while the screen is hidden";
    pause->SetActive(true);
    EXPECT_FLOAT_EQ(h.TimeScale(), 0.0f);
    double before = h.GameTime();
    h.StepFrames(30);
    EXPECT_DOUBLE_EQ(h.GameTime(), before);

    // Puts the scale back by hand, so the final zero can only come from the second enable. A
    // component that acted just once would leave it at 1.
    engine::Time::SetTimeScale(1.0f);
    pause->SetActive(false);
    pause->SetActive(true);
    EXPECT_FLOAT_EQ(h.TimeScale(), 0.0f);
}

} // namespace
