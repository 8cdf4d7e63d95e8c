// Rect triggers between UI elements: enter and exit in physics steps, no exit on deactivation,
// a fresh enter on reactivation, pair order, and nothing at time scale 0.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTestKit.h"
#include "engine/ui/UiTrigger.h"

using namespace engine;
using uitest::Trace;
using uitest::UiTest;

namespace {

// Records trigger callbacks as short strings, "A+B" when A hears that B entered and "A-B" when B
// left, and compares the whole sequence. The fixture's volumes are boxes carrying a trigger and a
// listener, and all listeners write into one trace, so order across objects is visible. Tests
// move, hide or show a volume and then step the harness, since callbacks come from physics steps
// and not from the change itself. The trace is cleared between phases to leave just the new
// events.
class Listener : public Component, public UiTriggerReceiver {
public:
    explicit Listener(Trace* t) : trace(t) {}
    Trace* trace;
    std::function<void()> onEnter;
    void OnUiTriggerEnter(UiTrigger& other) override {
        trace->push_back(Name() + "+" + other.Owner().Name());
        if (onEnter) onEnter();
    }
    void OnUiTriggerExit(UiTrigger& other) override { trace->push_back(Name() + "-" + other.Owner().Name()); }
};

class UiTriggers : public UiTest {
protected:
    // The listener keeps a pointer to the fixture's trace. TearDown destroys the harness before
    // the fixture's members go, so the trace outlives the scene.
    SceneObject* Volume(const std::string& name, Vec2 center, Vec2 size) {
        SceneObject* o = Box(name, center, size);
        o->AddComponent<UiTrigger>();
        o->AddComponent<Listener>(&trace);
        return o;
    }
    Trace trace;
};

TEST_F(UiTriggers, EnterAndExitFollowOverlapInPhysicsSteps) {
    Start();
    SceneObject* ground = Volume("Ground", {0, 0}, {600, 400});
    SceneObject* slot = Volume("slot", {0, 0}, {100, 100});
    EXPECT_TRUE(trace.empty()) << "nothing before a physics step";
    harness->StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"Ground+slot", "slot+Ground"})) << "created overlapping: enter, lower id first";
    // Three more steps add nothing to the two entries, so an enter is reported once per contact
    // and not once per step.
    harness->StepPhysicsOnly(3);
    EXPECT_EQ(trace.size(), 2u) << "staying inside is quiet";

    trace.clear();
    slot->transform().SetLocalPosition({0, 350, 0}); // edges touch: not an overlap
    harness->StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"Ground-slot", "slot-Ground"}));

    trace.clear();
    slot->transform().SetLocalPosition({0, 0, 0});
    harness->StepPhysicsOnly(1);
    // The step before this one has recorded the two enters. Two further entries here would be
    // exits.
    slot->SetActive(false);
    harness->StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"Ground+slot", "slot+Ground"})) << "deactivation drops the pair silently";
    slot->SetActive(true);
    harness->StepPhysicsOnly(1);
    EXPECT_EQ(trace.size(), 4u) << "reactivated overlapping: a fresh enter";
    (void)ground;
}

TEST_F(UiTriggers, FrozenAtTimeScaleZero) {
    Start();
    Volume("Ground", {0, 0}, {600, 400});
    SceneObject* slot = Volume("slot", {0, 0}, {100, 100});
    // Lets the initial enter happen before time stops, so there is a contact to end; the clear
    // below removes it from the trace.
    harness->StepFrames(2);
    trace.clear();
    Time::SetTimeScale(0);
    slot->transform().SetLocalPosition({0, 1000, 0});
    harness->StepFrames(10);
    EXPECT_TRUE(trace.empty()) << "no physics steps, no trigger callbacks";
    Time::SetTimeScale(1);
    // The move made while frozen is noticed once physics runs again, so the exit is delayed and
    // not lost.
    harness->StepFrames(2);
    EXPECT_EQ(trace, (Trace{"Ground-slot", "slot-Ground"}));
}

TEST_F(UiTriggers, AReceiverHiddenByAnEarlierCallbackHearsNoMore) {
    Start();
    SceneObject* bullet = Volume("bullet", {0, 0}, {100, 100});
    Volume("enemyA", {0, 0}, {100, 100});
    Volume("enemyB", {0, 0}, {100, 100});
    // The callback hides its own object in the middle of dispatch. enemyA still hears of the
    // bullet, since that pair is already being delivered, while the bullet and enemyB pair is
    // dropped for both sides.
    bullet->GetComponent<Listener>()->onEnter = [bullet] { bullet->SetActive(false); };
    harness->StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"bullet+enemyA", "enemyA+bullet", "enemyA+enemyB", "enemyB+enemyA"}))
        << "pairs in id order; the bullet hides on its first contact and its later pairs are dropped";
}

} // namespace
