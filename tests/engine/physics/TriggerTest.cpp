// Trigger enter and exit: which pairs report, in what order, and what deactivation, disabling,
// teleports and a paused clock do to contacts.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace physicstest;

namespace {

class PhysicsTriggers : public ::testing::Test {
protected:
    void SetUp() override { h.Launch(); }
    Scene& S() { return h.GetScene(); }
    // All logs made here share one trace, which makes the order between different objects visible
    // and not just the order within one.
    TriggerLog* Log(SceneObject* o) { return o->AddComponent<TriggerLog>(&trace); }

    Harness h;
    Trace trace;
};

TEST_F(PhysicsTriggers, SeveralPairsInOneStepReportInPairOrderBothSides) {
    // The colliders are added in the order zone, a, b, so their ids rise in that order.
    SceneObject* zone = Place(S(), "zone", {0, 0, 0});
    Box(*zone, Vec3(4.0f), true);
    SceneObject* a = Place(S(), "a", {10, 0, 0});
    Kinematic(*a);
    Sphere(*a, 0.5f, false);
    SceneObject* b = Place(S(), "b", {20, 0, 0});
    Sphere(*b, 0.5f, true);
    for (SceneObject* o : {zone, a, b})
        Log(o);
    // The first step runs with everything apart. It shows that the entries below come from the
    // moves and not from the setup.
    h.StepPhysicsOnly(1);
    EXPECT_TRUE(trace.empty());

    // Created last-to-first would not matter: the order is by collider id, lower id's side first.
    b->transform().SetPosition({0.5f, 0, 0});
    // b was moved before a, yet the zone's pair with a must come first. The pair of a and b
    // reports too: a is solid, but b is a trigger and one trigger is enough.
    a->transform().SetPosition({0, 0, 0});
    h.StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"zone>a", "a>zone", "zone>b", "b>zone", "a>b", "b>a"}));

    trace.clear();
    h.StepPhysicsOnly(3);
    EXPECT_TRUE(trace.empty()) << "a lasting overlap reports once";

    // Exits follow the same order as enters, by pair and then by side, although the contacts all
    // end in the same step.
    a->transform().SetPosition({10, 0, 0});
    b->transform().SetPosition({20, 0, 0});
    h.StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"zone<a", "a<zone", "zone<b", "b<zone", "a<b", "b<a"}));
}

// Static means that the object has no rigid body. The second half of each name tells whether its
// collider is a trigger.
enum class Kind {
    StaticSolid,
    StaticTrigger,
    KinematicSolid,
    KinematicTrigger,
    DynamicSolid,
    DynamicTrigger
};

// The shape is the same sphere for each kind, so body type and trigger flag are the only
// differences. Gravity is off for dynamic bodies to keep them where the test puts them.
SceneObject* Make(Scene& s, const std::string& name, Kind kind, const Vec3& pos) {
    SceneObject* o = Place(s, name, pos);
    const bool trigger =
        kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger || kind == Kind::DynamicTrigger;
    if (kind == Kind::KinematicSolid || kind == Kind::KinematicTrigger) Kinematic(*o);
    if (kind == Kind::DynamicSolid || kind == Kind::DynamicTrigger)
        o->AddComponent<RigidBody>()->SetUseGravity(false);
    Sphere(*o, 0.5f, trigger);
    return o;
}

TEST_F(PhysicsTriggers, EveryPairWithATriggerReportsWhateverMovesIt) {
    struct Case {
        Kind first, second;
        bool reports;
    };
    // A pair reports as soon as one side is a trigger, even when neither side has a body. The last
    // two rows are overlapping solids and must stay silent.
    const Case cases[] = {
        {Kind::StaticTrigger, Kind::StaticSolid, true},
        {Kind::StaticTrigger, Kind::StaticTrigger, true},
        {Kind::KinematicTrigger, Kind::KinematicSolid, true},
        {Kind::KinematicSolid, Kind::KinematicTrigger, true},
        {Kind::KinematicTrigger, Kind::KinematicTrigger, true},
        {Kind::DynamicSolid, Kind::StaticTrigger, true},
        {Kind::DynamicTrigger, Kind::StaticSolid, true},
        {Kind::StaticSolid, Kind::KinematicSolid, false},
        {Kind::KinematicSolid, Kind::KinematicSolid, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        const float x = 10.0f * static_cast<float>(row++);
        SceneObject* p = Make(S(), "p", c.first, {x, 0, 0});
        // The spheres have a radius of 0.5 and start 3 apart. The later move to 0.8 makes them
        // overlap, since contact begins below 1.0.
        SceneObject* q = Make(S(), "q", c.second, {x + 3, 0, 0});
        Log(p);
        Log(q);
        h.StepPhysicsOnly(1);
        q->transform().SetPosition({x + 0.8f, 0, 0});
        trace.clear();
        h.StepPhysicsOnly(1);
        // p is built first and so has the lower id, which puts its side first whichever of the two
        // is the trigger.
        const Trace expected = c.reports ? Trace{"p>q", "q>p"} : Trace{};
        EXPECT_EQ(trace, expected) << "case " << row;
        p->Destroy();
        q->Destroy();
    }
}

TEST_F(PhysicsTriggers, ExactShapesNotBoundingBoxes) {
    SceneObject* box = Place(S(), "box", {0, 0, 0});
    Box(*box, Vec3(2.0f), false);
    // The ball's centre is 0.71 from the box corner at (1, 1) and its radius is 0.6, which leaves
    // the gap. Its bounding box reaches down to 0.9 and so crosses the box. At 1.3 the distance is
    // 0.42 and the shapes really touch.
    SceneObject* ball = Place(S(), "ball", {1.5f, 1.5f, 0});
    Sphere(*ball, 0.6f, true);
    Log(ball);
    h.StepPhysicsOnly(2);
    EXPECT_TRUE(trace.empty()) << "the boxes around them overlap, the shapes do not (corner gap 0.1)";
    ball->transform().SetPosition({1.3f, 1.3f, 0});
    h.StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"ball>box"}));
}

TEST_F(PhysicsTriggers, ReceiverHiddenByAnEarlierCallbackHearsNothingMore) {
    // Targets exist before the pooled bullet, so they hold the lower ids.
    SceneObject* t1 = Place(S(), "t1", {0, 0, 0});
    Kinematic(*t1);
    t1->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    SceneObject* t2 = Place(S(), "t2", {0.9f, 0, 0});
    Kinematic(*t2);
    t2->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    // At x = 0.45 the bullet is 0.45 from both targets, well inside the combined radius of 0.8.
    // The targets overlap each other as well, but both are solid and report nothing.
    SceneObject* bullet = Place(S(), "bullet", {0.45f, 0, 8});
    Kinematic(*bullet);
    Sphere(*bullet, 0.3f, true);
    int hits = 0;
    Log(t1);
    Log(t2);
    // The bullet hides itself inside its first callback, while its pair with t2 is still waiting
    // in the same step. That pair must be dropped for both sides, as a bullet counts one hit and
    // t2 must not react to an object that is gone.
    Log(bullet)->onEnter = [&](TriggerLog& self, Collider&) {
        ++hits;
        self.Owner().SetActive(false);
    };
    h.StepPhysicsOnly(1);
    bullet->transform().SetPosition({0.45f, 0, 0}); // touches both targets in one step
    h.StepPhysicsOnly(1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(trace, (Trace{"t1>bullet", "bullet>t1"})) << "t2 never hears of the hidden bullet";
    trace.clear();
    h.StepPhysicsOnly(2);
    EXPECT_TRUE(trace.empty()) << "hiding drops the contact without an exit";
}

TEST_F(PhysicsTriggers, ComponentDisabledByItsCallbackMissesTheRestButItsNeighboursDoNot) {
    SceneObject* probe = Place(S(), "probe", {0, 0, 5});
    Sphere(*probe, 0.5f, true);
    Trace firstSeen, secondSeen;
    // Two logs sit on the same object and write to separate traces, so it is visible which of them
    // missed a callback.
    auto* first = probe->AddComponent<TriggerLog>(&firstSeen);
    probe->AddComponent<TriggerLog>(&secondSeen);
    // Just this component is switched off, not the object. The contact with y is still delivered
    // to the second log, so the enabled check has to be made per component at the moment of each
    // call.
    first->onEnter = [](TriggerLog& self, Collider&) { self.SetEnabled(false); };
    SceneObject* x = Place(S(), "x", {-0.6f, 0, 0});
    Sphere(*x, 0.5f, false);
    SceneObject* y = Place(S(), "y", {0.6f, 0, 0});
    Sphere(*y, 0.5f, false);
    h.StepPhysicsOnly(1);
    probe->transform().SetPosition({0, 0, 0});
    h.StepPhysicsOnly(1);
    EXPECT_EQ(firstSeen, (Trace{"probe>x"}));
    EXPECT_EQ(secondSeen, (Trace{"probe>x", "probe>y"}));
}

TEST_F(PhysicsTriggers, PausedClockRunsFramesButNoStepsAndNoCallbacks) {
    SceneObject* floor = Place(S(), "floor", {0, 0, 0});
    floor->AddComponent<PlaneCollider>();
    SceneObject* ball = Place(S(), "ball", {0, 5, 0});
    ball->AddComponent<RigidBody>();
    Sphere(*ball, 0.5f, false);
    SceneObject* zone = Place(S(), "zone", {10, 0, 0});
    Sphere(*zone, 1.0f, true);
    Log(zone);
    h.StepFrames(2);
    Time::SetTimeScale(0);
    // The zone is moved onto the ball while time stands still. The overlap exists from here on,
    // but it must not be reported until a step runs.
    zone->transform().SetPosition({0, 5, 0});
    const Vec3 before = ball->transform().Position();
    const uint64_t frames = h.FrameCount();
    const uint64_t steps = h.PhysicsStepCount();
    // Frames keep counting while the step counter stands still, which separates a paused clock
    // from a halted loop.
    h.StepFrames(30);
    EXPECT_EQ(h.FrameCount(), frames + 30);
    EXPECT_EQ(h.PhysicsStepCount(), steps);
    EXPECT_EQ(ball->transform().Position(), before);
    EXPECT_TRUE(trace.empty());
    Time::SetTimeScale(1);
    // Two frames at normal speed must contain at least one step. It finds the waiting overlap and
    // lets the ball fall on.
    h.StepFrames(2);
    EXPECT_EQ(trace, (Trace{"zone>ball"}));
    EXPECT_LT(ball->transform().Position().y, before.y);
}

TEST_F(PhysicsTriggers, HidingOrDisablingDropsContactsSilentlyAndComingBackEntersAfresh) {
    enum class Off { DeactivateObject, DeactivateParent, DisableCollider };
    for (Off off : {Off::DeactivateObject, Off::DeactivateParent, Off::DisableCollider}) {
        trace.clear();
        SceneObject* zone = Place(S(), "zone", {0, 0, 0});
        Sphere(*zone, 1.0f, true);
        Log(zone);
        // The parent exists for the case where the unit is hidden through its holder and its own
        // active flag is never touched.
        SceneObject* holder = Place(S(), "holder", {0, 0, 0});
        SceneObject* unit = holder->CreateChild("unit");
        Kinematic(*unit);
        Collider* body = Sphere(*unit, 0.5f, false);
        Log(unit);
        h.StepPhysicsOnly(1);
        ASSERT_EQ(trace, (Trace{"zone>unit", "unit>zone"}));

        // The same lambda switches the unit off and on again, so each case is undone in the way it
        // was done.
        auto set = [&](bool on) {
            if (off == Off::DeactivateObject) unit->SetActive(on);
            if (off == Off::DeactivateParent) holder->SetActive(on);
            if (off == Off::DisableCollider) body->SetEnabled(on);
        };
        trace.clear();
        set(false);
        // The zone stays active in all three cases, so its silence shows that the contact itself
        // was dropped, not that the listener was missing.
        h.StepPhysicsOnly(2);
        EXPECT_TRUE(trace.empty()) << "no exit callback, case " << static_cast<int>(off);
        set(true);
        h.StepPhysicsOnly(1);
        // The unit did not move while it was off. A second enter is due all the same, because the
        // old contact must not be remembered.
        EXPECT_EQ(trace, (Trace{"zone>unit", "unit>zone"})) << "fresh enter, case " << static_cast<int>(off);
        zone->Destroy();
        holder->Destroy();
    }
}

TEST_F(PhysicsTriggers, TeleportAwayExitsOnTheNextStep) {
    SceneObject* ground = Place(S(), "ground", {0, 0, 0});
    // The ground's top is at y = 0.5. The slot spans 0 to 1 and the unit's sphere reaches down to
    // 0.4, so both overlap it, and they are too far apart along x to touch each other.
    Box(*ground, {10, 1, 10}, false);
    SceneObject* slot = Place(S(), "slot", {0, 0.5f, 0});
    Box(*slot, Vec3(1.0f), true);
    Log(slot);
    SceneObject* unit = Place(S(), "unit", {3, 0.8f, 0});
    RigidBody* rb = Kinematic(*unit);
    Sphere(*unit, 0.4f, true);
    Log(unit);
    h.StepPhysicsOnly(1);
    // The ground holds the lower id in both pairs but carries no log, so each contact leaves one
    // entry.
    ASSERT_EQ(trace, (Trace{"slot>ground", "unit>ground"}));

    trace.clear();
    // The slot has no body and is moved through its transform, while the unit below is moved
    // through its rigid body. Both ways must end the contact on the next step.
    slot->transform().SetPosition({0, 50, 0});
    h.StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"slot<ground"})) << "no stale overlap after a teleport";
    trace.clear();
    rb->SetPosition({0, 80, 0});
    h.StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"unit<ground"}));
    trace.clear();
    // Both return within one step, and both contacts must start afresh.
    slot->transform().SetPosition({0, 0.5f, 0});
    rb->SetPosition({3, 0.8f, 0});
    h.StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"slot>ground", "unit>ground"}));
}

TEST_F(PhysicsTriggers, LayerMatrixDecidesWhichPairsTrigger) {
    PhysicsWorld& world = h.GetEngine().System<PhysicsWorld>();
    // The pair is set as (3, 5) and read back as (5, 3), so one call has to cover both orders.
    world.SetLayersCollide(3, 5, false);
    EXPECT_FALSE(world.LayersCollide(5, 3)) << "the matrix is symmetric";
    SceneObject* zone = Place(S(), "zone", {0, 0, 0}, 3);
    Sphere(*zone, 1.0f, true);
    Log(zone);
    SceneObject* other = Place(S(), "other", {0.5f, 0, 0}, 5);
    Sphere(*other, 0.5f, false);
    // Both spheres overlap the zone equally. Layer 3 still collides with itself, so this one is
    // reported and the sphere on layer 5 is not.
    SceneObject* same = Place(S(), "same", {-0.5f, 0, 0}, 3);
    Sphere(*same, 0.5f, false);
    h.StepPhysicsOnly(1);
    EXPECT_EQ(trace, (Trace{"zone>same"}));
}

TEST_F(PhysicsTriggers, CollidersOfOneBodyNeverTriggerEachOther) {
    SceneObject* unit = Place(S(), "unit", {0, 0, 0});
    Kinematic(*unit);
    // The capsule, the trigger sphere and the hand on the child all overlap around the same point.
    // Two of them are triggers, so they would report if they did not belong to the same body.
    unit->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    Sphere(*unit, 1.0f, true);
    SceneObject* hand = unit->CreateChild("hand");
    Sphere(*hand, 0.3f, true);
    Log(unit);
    Log(hand);
    h.StepPhysicsOnly(3);
    EXPECT_TRUE(trace.empty());
}

} // namespace
