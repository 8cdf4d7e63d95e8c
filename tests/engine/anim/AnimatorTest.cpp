// Animator playback: triggers and conditions, hook and event order, long frames, speed, freezing,
// hooks that deactivate their object, restart on reactivation, property curves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/AnimFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Group.h"
#include "support/Probe.h"

using namespace engine;
using namespace animtest;

namespace {

using Lines = std::vector<std::string>;

// Picks the lines that start with the prefix, keeping their order and any repeats, so the size of
// the result counts occurrences. Searching backwards from position 0 can match only at the very
// start of a line.
std::vector<std::string> Only(const std::vector<std::string>& lines, std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
}

// A is left only by the trigger "go" and B only by the bool "back". While B is current nothing can
// consume "go", which is what the pending-trigger test relies on.
constexpr const char* kTwoStates = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "back", "type": "bool"}],
  "states": [
    {"name": "A", "length": 1, "loop": true, "transitions": [{"to": "B", "when": [{"trigger": "go"}]}]},
    {"name": "B", "length": 1, "loop": true, "transitions": [{"to": "A", "when": [{"bool": "back"}]}]}
  ]})";

using AnimTriggers = AnimFixture;

TEST_F(AnimTriggers, SetInAnEarlierPhaseIsTakenThisFrame) {
    Animator* a = Make(kTwoStates);
    // This frame starts the animator in A, so the trace already holds its entry before the part
    // under test.
    h.StepFrame();
    auto* setter = h.GetScene().CreateObject("setter")->AddComponent<testsupport::Probe>();
    bool once = false;
    // The probe sets the trigger from its update, inside the frame, not between frames. The
    // exchange lets only its first update do so; a later call would leave a new trigger pending.
    setter->onUpdate = [a, &once](testsupport::Probe&) {
        if (!std::exchange(once, true)) a->SetTrigger("go");
    };
    h.StepFrame();
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FALSE(a->IsTriggerSet("go")) << "the taken transition consumed it";
    const auto& trace = a->Trace();
    // Guards the subtraction below: size() is unsigned, so with fewer than three entries the start
    // index would wrap round to a huge number.
    ASSERT_GE(trace.size(), 3u);
    std::vector<std::string> last;
    for (size_t i = trace.size() - 3; i < trace.size(); ++i) {
        last.push_back(trace[i].ToString());
        // All three entries must carry the current frame number; that is what proves the trigger
        // was taken in the frame that set it and not one later.
        EXPECT_EQ(trace[i].frame, h.FrameCount()) << last.back();
    }
    EXPECT_EQ(last, (Lines{"trigger:go", "exit:A", "enter:B"}));
}

TEST_F(AnimTriggers, PendUntilConsumedAndResetClears) {
    Animator* a = Make(kTwoStates);
    // Set before the animator has played a frame. A is still entered first, and its transition is
    // then taken in that same frame.
    a->SetTrigger("go");
    h.StepFrame();
    ASSERT_TRUE(a->IsInState("B"));

    // No transition out of B uses "go": it waits.
    a->SetTrigger("go");
    h.StepFrames(30);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_TRUE(a->IsTriggerSet("go"));
    // Opens the way from B back to A. Once in A the pending "go" would allow A to B at once, but
    // that has to wait for the next frame.
    a->SetBool("back", true);
    h.StepFrame();
    EXPECT_TRUE(a->IsInState("A")) << "one transition per frame; the trigger is still pending";
    EXPECT_TRUE(a->IsTriggerSet("go"));
    a->SetBool("back", false);
    h.StepFrame();
    EXPECT_TRUE(a->IsInState("B")) << "the pending trigger fires much later";
    EXPECT_FALSE(a->IsTriggerSet("go"));

    a->SetBool("back", true);
    h.StepFrame();
    // Now in A with nothing pending. Setting and resetting "go" between two frames must leave no
    // trace of it, so A is still current five frames later.
    a->SetBool("back", false);
    a->SetTrigger("go");
    a->ResetTrigger("go");
    h.StepFrames(5);
    EXPECT_TRUE(a->IsInState("A"));
}

using AnimConditions = AnimFixture;

TEST_F(AnimConditions, BoolAndFloatTests) {
    // All tests in a "when" list must hold together: f=0.8 with the flag on stays in Start because
    // 0.8 is not above 0.9. The limits are strict, so f=5 does not pass "greater": 5. With f=3 the
    // flag alone decides between Both and Off.
    auto ctl = Controller(R"({
      "parameters": [{"name": "f", "type": "float", "default": 1}, {"name": "flag", "type": "bool"}],
      "states": [
        {"name": "Start", "length": 1, "transitions": [
          {"to": "High", "when": [{"float": "f", "greater": 5}]},
          {"to": "Low", "when": [{"float": "f", "less": 0.5}]},
          {"to": "Two", "when": [{"float": "f", "equals": 2}]},
          {"to": "Both", "when": [{"bool": "flag"}, {"float": "f", "greater": 0.9}]},
          {"to": "Off", "when": [{"bool": "flag", "is": false}, {"float": "f", "equals": 3}]}]},
        {"name": "High", "length": 1}, {"name": "Low", "length": 1}, {"name": "Two", "length": 1},
        {"name": "Both", "length": 1}, {"name": "Off", "length": 1}
      ]})");
    struct Case {
        float f;
        bool flag;
        const char* state;
    } cases[] = {{1, false, "Start"}, {6, false, "High"},     {5, false, "Start"}, {0.2f, false, "Low"},
                 {2, false, "Two"},   {2.1f, false, "Start"}, {1, true, "Both"},   {0.8f, true, "Start"},
                 {3, false, "Off"},   {3, true, "Both"}};
    for (const Case& c : cases) {
        // Each case gets a new animator, since the target states have no way back to Start. It is
        // destroyed afterwards so that it no longer takes part in later frames.
        Animator* a = Make(ctl);
        a->SetFloat("f", c.f);
        a->SetBool("flag", c.flag);
        h.StepFrame();
        EXPECT_EQ(a->CurrentStateName(), c.state) << "f=" << c.f << " flag=" << c.flag;
        a->Owner().Destroy();
    }
}

using AnimHooks = AnimFixture;

TEST_F(AnimHooks, ExitBeforeEnterThenEventsFromZeroAndSelfTransitionsRefire) {
    Animator* a = Make(R"({
      "parameters": [{"name": "next", "type": "trigger"}],
      "states": [
        {"name": "A", "length": 1, "loop": true, "hooks": [{"type": "Rec", "id": 1}, {"type": "Rec", "id": 2}],
         "transitions": [{"to": "B", "when": [{"trigger": "next"}]}]},
        {"name": "B", "length": 0.5, "loop": true, "hooks": [{"type": "Rec", "id": 3}],
         "events": [{"time": 0, "name": "b0"}, {"time": 0.5, "name": "bMid"}],
         "transitions": [{"to": "B", "exitTime": 1}]}
      ]})");
    // Enters A and plays it to 0.1. Hooks of one state run in file order, here 1 and then 2.
    h.StepFrame(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"enter:A:1", "enter:A:2"}));

    a->SetTrigger("next");
    // The transition comes first and the 0.1 s is then spent in B, which is 0.5 s long: 0.1 / 0.5
    // = 0.2. That passes the event at 0 but not the one at 0.5.
    h.StepFrame(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"exit:A:1", "exit:A:2", "enter:B:3", "event:b0"}));
    EXPECT_NEAR(a->NormalizedTime(), 0.2, 1e-6) << "the frame's time plays on in the new state";

    // B goes from 0.1 s to 0.3 s, that is from 0.2 to 0.6 of its length, passing bMid at 0.5.
    h.StepFrame(0.2);
    EXPECT_EQ(TakeLog(), (Lines{"event:bMid"}));
    // B would reach 0.55 s, so it leaves at 0.5 s and enters itself with 0.05 s left, which is 0.1
    // of the clip. The event at 0 fires again; bMid is still ahead.
    h.StepFrame(0.25); // crosses the end at 1.0
    EXPECT_EQ(TakeLog(), (Lines{"exit:B:3", "enter:B:3", "event:b0"}));
    EXPECT_NEAR(a->NormalizedTime(), 0.1, 1e-6) << "0.05 s left after the end";
    EXPECT_EQ(a->Loops(), 0) << "a self-transition starts the clip again";
}

using AnimEvents = AnimFixture;

// The events are listed as b, start, a but fire by time within each loop. Two full loops give
// three events each, and the last half loop gives "start" at 0 and "a" at 0.25, eight in all.
TEST_F(AnimEvents, OneLongFrameFiresEveryLoopsEventsInOrderToEnabledComponents) {
    auto* obj = h.GetScene().CreateObject("body");
    // One sink is added before the animator and one after it, and the second is disabled. Only the
    // enabled one may receive events.
    auto* before = obj->AddComponent<EventSink>();
    auto* a =
        obj->AddComponent<Animator>(Controller(R"({"states": [{"name": "Spin", "length": 0.1, "loop": true,
        "events": [{"time": 0.75, "name": "b"}, {"time": 0, "name": "start"}, {"time": 0.25, "name": "a"}]}]})"));
    auto* off = obj->AddComponent<EventSink>();
    off->SetEnabled(false);
    std::vector<std::string> order;
    before->onEvent = [&](EventSink&, std::string_view e) { order.push_back("sink:" + std::string(e)); };
    a->eventListener = [&](Animator&, std::string_view e) { order.push_back("listener:" + std::string(e)); };

    h.StepFrame(0.25); // 2.5 loops
    Lines expected{"start", "a", "b", "start", "a", "b", "start", "a"};
    EXPECT_EQ(before->got, expected);
    EXPECT_TRUE(off->got.empty());
    // The trace has one line for each event that fires, however many receivers hear it.
    EXPECT_EQ(Only(a->TraceText(), "event:").size(), expected.size());
    ASSERT_GE(order.size(), 2u);
    // For each event the components are told before the listener, so a listener can count on their
    // having reacted already.
    EXPECT_EQ(order[0], "sink:start");
    EXPECT_EQ(order[1], "listener:start");
    // 0.25 s over a 0.1 s clip is 2.5 loops: two completed, and half of the third.
    EXPECT_EQ(a->Loops(), 2);
    EXPECT_NEAR(a->NormalizedTime(), 0.5, 1e-6);
}

TEST_F(AnimEvents, SpeedParameterAndControllerSpeedScaleTheEventRate) {
    auto ctl = Controller(R"({
      "parameters": [{"name": "AtkSpeed", "type": "float", "default": 1}],
      "states": [{"name": "Attack", "length": 0.5, "loop": true, "speedParam": "AtkSpeed",
                  "events": [{"time": 0.4, "name": "FireBullet"}]}]})");
    // The parameter and the animator's own speed multiply. The counts match about one second of
    // play: at rate 1 the 0.5 s clip passes 0.4 at 0.2 s and 0.7 s, giving 2 hits. At rate 0.5 it
    // gets there once, at 0.4 s, and a parameter of 0 stops the clip.
    struct Case {
        float atkSpeed;
        float speed;
        size_t hits;
    } cases[] = {{1, 1, 2}, {2, 1, 4}, {1, 0.5f, 1}, {2, 0.5f, 2}, {0, 1, 0}};
    for (const Case& c : cases) {
        Animator* a = Make(ctl);
        a->SetFloat("AtkSpeed", c.atkSpeed);
        a->speed = c.speed;
        h.StepFrames(60);
        // The trace belongs to this animator alone, so hits from earlier cases are not counted.
        EXPECT_EQ(Only(a->TraceText(), "event:").size(), c.hits) << c.atkSpeed << " x " << c.speed;
        a->Owner().Destroy();
    }
}

using AnimHolding = AnimFixture;

// Three ways to stop the clock must look the same from outside: no hooks, no events, no
// transitions and an unchanged time. Afterwards the state continues from the held point.
TEST_F(AnimHolding, SpeedZeroDisabledOrPausedFreezesAndResumesWithoutRestart) {
    auto ctl = Controller(R"({
      "parameters": [{"name": "go", "type": "trigger"}],
      "states": [
        {"name": "A", "length": 0.5, "loop": true, "hooks": [{"type": "Rec", "id": 1}],
         "events": [{"time": 0.5, "name": "tick"}],
         "transitions": [{"to": "A", "exitTime": 1}, {"to": "B", "when": [{"trigger": "go"}]}]},
        {"name": "B", "length": 1}
      ]})");
    enum class Mode { SpeedZero, Disabled, TimeScaleZero };
    for (Mode mode : {Mode::SpeedZero, Mode::Disabled, Mode::TimeScaleZero}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Animator* a = Make(ctl);
        // Plays A to 0.2 of its length. The tick at 0.5 and the exit at 1 both lie ahead, so if
        // time leaked through during the frozen frames it would show up in the log.
        h.StepFrame(0.1);
        TakeLog();
        double t = a->NormalizedTime();
        switch (mode) {
        case Mode::SpeedZero:
            a->speed = 0;
            break;
        case Mode::Disabled:
            a->SetEnabled(false);
            break;
        case Mode::TimeScaleZero:
            Time::SetTimeScale(0);
            break;
        }
        h.StepFrames(120);
        // Set while frozen. Even a transition that needs no time to pass must wait, and the
        // trigger stays pending meanwhile.
        a->SetTrigger("go");
        h.StepFrames(3);
        // The streamed log.front() is evaluated only when the expectation fails, which is when the
        // log has a first line.
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_TRUE(a->IsInState("A"));
        EXPECT_DOUBLE_EQ(a->NormalizedTime(), t) << "the pose is held";
        EXPECT_TRUE(a->IsTriggerSet("go"));

        // All three are put back whichever one was changed. The time scale is shared by the whole
        // program, so leaving it at 0 would freeze the next round and later tests.
        a->speed = 1;
        a->SetEnabled(true);
        Time::SetTimeScale(1);
        h.StepFrame();
        // The pending trigger now takes A to B, and B has no hook to log. A restart would have
        // shown up as a second "enter:A:1".
        EXPECT_EQ(TakeLog(), (Lines{"exit:A:1"})) << "continues where it was, no restart";
        EXPECT_TRUE(a->IsInState("B"));
        a->Owner().Destroy();
    }
}

using AnimDeactivation = AnimFixture;

constexpr const char* kDying = R"({
  "parameters": [{"name": "die", "type": "trigger"}],
  "states": [
    {"name": "Live", "length": 1, "loop": true, "transitions": [{"to": "Dead", "when": [{"trigger": "die"}]}]},
    {"name": "Dead", "length": 0.2, "hooks": [{"type": "Rec", "id": 7}],
     "events": [{"time": 0.5, "name": "kill"}, {"time": 0.9, "name": "late"}],
     "transitions": [{"to": "Gone", "exitTime": 1}]},
    {"name": "Gone", "length": 1, "hooks": [{"type": "Rec", "id": 8}], "events": [{"time": 0, "name": "goneStart"}]}
  ]})";

TEST_F(AnimDeactivation, AnEventHandlerThatDeactivatesStopsTheFrameAndRunsNoExitHooks) {
    auto ctl = Controller(kDying);
    Animator* a = Make(ctl);
    auto* sink = a->Owner().AddComponent<EventSink>();
    sink->onEvent = [](EventSink& s, std::string_view e) {
        if (e == "kill") s.Owner().SetActive(false);
    };
    // Same controller and same trigger, but nothing deactivates this one. It shows what the frame
    // does when left alone, and that stopping one animator does not stop those after it.
    Animator* other = Make(ctl, "other");
    // Both enter Live here, so once the trace is cleared it begins with the exit from Live.
    h.StepFrame();
    a->SetTrigger("die");
    other->SetTrigger("die");
    a->ClearTrace();
    h.StepFrame(0.25); // crosses kill and late
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(sink->got, (Lines{"kill"}));
    // "late" at 0.18 s was within reach of the same frame, so its absence shows that evaluation
    // stopped as soon as the handler returned.
    EXPECT_EQ(a->TraceText(), (Lines{"exit:Live", "enter:Dead", "event:kill"}));
    auto rest = other->TraceText();
    EXPECT_NE(std::find(rest.begin(), rest.end(), "event:late"), rest.end())
        << "later animators still advance";
    // The first animator's trace must stay at three lines, while the other one uses this frame for
    // its exit-time transition to Gone.
    h.StepFrame();
    EXPECT_EQ(a->TraceText().size(), 3u) << "no exit hooks on deactivation, no advancing while inactive";
    EXPECT_TRUE(other->IsInState("Gone"));
}

TEST_F(AnimDeactivation, AHookThatDeactivatesStopsTheTransition) {
    Animator* a = Make(kDying);
    // Acts only when hook 7 is left, so Dead is entered and played as usual and the object goes
    // inactive halfway through the change to Gone.
    onHook = [](Animator& an, const HookDesc& d, bool enter) {
        if (!enter && d.value == 7) an.Owner().SetActive(false);
    };
    a->SetTrigger("die");
    h.StepFrame(0.3); // Live -> Dead and the whole clip; one transition a frame
    // The exit from Dead had to wait for this frame, because the change from Live used up the one
    // allowed before.
    h.StepFrame();
    // There is no "enter:Gone:8": the exit hook had already run, but the new state is never
    // entered.
    EXPECT_EQ(TakeLog(), (Lines{"enter:Dead:7", "event:kill", "event:late", "exit:Dead:7"}));
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_TRUE(a->IsInState("Dead")) << "evaluation stopped inside the transition";
}

TEST_F(AnimDeactivation, ReactivationRestartsWithDefaultsAndIgnoresWritesWhileInactive) {
    Animator* a = Make(R"({
      "parameters": [{"name": "f", "type": "float", "default": 1}, {"name": "b", "type": "bool", "default": true},
                     {"name": "t", "type": "trigger"}],
      "states": [
        {"name": "Idle", "length": 1, "loop": true, "hooks": [{"type": "Rec", "id": 1}],
         "transitions": [{"to": "Other", "when": [{"trigger": "t"}]}]},
        {"name": "Other", "length": 1, "loop": true, "hooks": [{"type": "Rec", "id": 2}]}
      ]})");
    h.StepFrame();
    // Moves the parameters away from their defaults (1 to 5, true to false) and leaves Idle, so
    // that the restart further down has something to undo.
    a->SetFloat("f", 5);
    a->SetBool("b", false);
    a->SetTrigger("t");
    h.StepFrames(10);
    ASSERT_TRUE(a->IsInState("Other"));
    TakeLog();

    a->Owner().SetActive(false);
    a->SetFloat("f", 9);
    a->SetTrigger("t");
    // The value is still 5: neither the ignored write nor the deactivation itself changes it. The
    // reset belongs to reactivation.
    EXPECT_FLOAT_EQ(a->GetFloat("f"), 5) << "writes while inactive are ignored";
    h.StepFrames(5);
    EXPECT_TRUE(log.empty()) << "no exit hooks on deactivation";

    a->Owner().SetActive(true);
    // No frame has run since the object came back. State, parameters, triggers and time are reset
    // at once, while the enter hook waits for the next animation phase.
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FLOAT_EQ(a->GetFloat("f"), 1);
    EXPECT_TRUE(a->GetBool("b"));
    EXPECT_FALSE(a->IsTriggerSet("t"));
    EXPECT_DOUBLE_EQ(a->NormalizedTime(), 0);
    a->SetFloat("f", 3); // written after activation, before the animation phase: kept
    h.StepFrame();
    // Only one entry is logged, and the value written after activation survives the frame that
    // starts Idle.
    EXPECT_EQ(TakeLog(), (Lines{"enter:Idle:1"}));
    EXPECT_FLOAT_EQ(a->GetFloat("f"), 3);

    // Disabled on an active object, then the object goes away and comes back: a restart as well.
    a->SetTrigger("t");
    // Moves to Other first; without this, finding Idle at the end would prove nothing.
    h.StepFrame();
    a->SetEnabled(false);
    a->Owner().SetActive(false);
    h.StepFrame();
    a->Owner().SetActive(true);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsInState("Idle"));
}

using AnimCurves = AnimFixture;

TEST_F(AnimCurves, PoseInterpolatesKeysAndHoldsTheEnd) {
    // The clip is 1 s long, so key times, seconds and normalised time are the same numbers here.
    // There is no scale curve, which leaves hasScale false and the scale at 1.
    Animator* a = Make(R"({"states": [{"name": "Show", "length": 1, "curves": {
        "offset": [[0, [0, -200, 0]], [0.5, [0, 0, 0]]], "opacity": [[0, 0], [0.5, 1]],
        "rotationZ": [[0.25, 10], [0.75, 30]]}}]})");
    h.StepFrame(0.25);
    AnimPose p = a->CurrentPose();
    EXPECT_NEAR(a->ClipTime(), 0.25, 1e-9);
    EXPECT_TRUE(p.hasOffset && p.hasOpacity && p.hasRotationZ);
    EXPECT_FALSE(p.hasScale);
    // 0.25 is halfway between the keys at 0 and 0.5, so y is halfway from -200 to 0 and opacity is
    // 0.5. Rotation is just at its first key, so it reads 10.
    EXPECT_FLOAT_EQ(p.offset.y, -100);
    EXPECT_FLOAT_EQ(p.opacity, 0.5f);
    EXPECT_FLOAT_EQ(p.rotationZ, 10);
    EXPECT_FLOAT_EQ(p.scale.x, 1);
    h.StepFrame(0.25);
    h.StepFrame(0.3);
    // The steps add up to 1.1 s, but a clip that does not loop stops at its end: time stays at 1.0
    // and each curve holds its last key, such as the rotation of 30 set at 0.75.
    h.StepFrame(0.3);
    p = a->CurrentPose();
    EXPECT_DOUBLE_EQ(a->NormalizedTime(), 1.0);
    EXPECT_FLOAT_EQ(p.offset.y, 0);
    EXPECT_FLOAT_EQ(p.opacity, 1);
    EXPECT_FLOAT_EQ(p.rotationZ, 30);
}

// The animator writes its curves onto its object and named descendants, relative to their rest.
TEST_F(AnimCurves, DriveTheObjectAndItsDescendantsFromRest) {
    // Fly animates the root and the icon, Rest only the icon's opacity. The difference shows what
    // happens to a property that the new state does not animate. "missing" names a child that is
    // never created, and the other curves must still apply.
    auto ctl = Controller(R"({
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "rest", "type": "trigger"}],
      "anyState": [{"to": "Fly", "when": [{"trigger": "go"}], "canTransitionToSelf": true},
                   {"to": "Rest", "when": [{"trigger": "rest"}]}],
      "states": [
        {"name": "Rest", "length": 1, "loop": true, "curves": {"paths": {"card/icon": {"opacity": [[0, 0]]}}}},
        {"name": "Fly", "length": 1, "curves": {
          "offset": [[0, [0, 0, 0]], [1, [100, -50, 0]]], "scale": [[0, [2, 2, 1]]],
          "paths": {"card/icon": {"opacity": [[0, 1]], "rotationZ": [[0, 0], [1, 90]]},
                    "missing": {"opacity": [[0, 0]]}}}}
      ]})");
    Animator* a = Make(ctl);
    // Must be on for the curves to reach the transforms and the Group; the last part of the test
    // turns it off again.
    a->drivesProperties = true;
    SceneObject& root = a->Owner();
    // Placed before the first frame so that this is the rest the curves work from. Later values
    // build on it: offsets are added to (10, 20) and scales multiply 1.5.
    root.transform().SetLocalPosition({10, 20, 0});
    root.transform().SetLocalScale({1.5f, 1.5f, 1});
    // The children are made after the animator, so a path like "card/icon" cannot be tied to an
    // object when the component is added. Each part of the path is an object name, starting below
    // the animator's own object.
    SceneObject* card = h.GetScene().CreateObject("card", &root);
    SceneObject* icon = h.GetScene().CreateObject("icon", card);
    auto* fade = icon->AddComponent<Group>();
    h.StepFrame(0.1);
    EXPECT_FLOAT_EQ(fade->opacity, 0) << "the default state's curve holds from the first frame";
    EXPECT_EQ(root.transform().LocalPosition(), Vec3(10, 20, 0)) << "not animated in Rest: at rest";
    EXPECT_EQ(root.transform().LocalScale(), Vec3(1.5f, 1.5f, 1));

    a->SetTrigger("go");
    h.StepFrame(0.25);
    h.StepFrame(0.25);
    EXPECT_TRUE(a->IsInState("Fly"));
    // Two 0.25 s frames put Fly at 0.5: the offset is (50, -25), the rotation is half of 90, and
    // the scale is 1.5 * 2 = 3.
    EXPECT_NEAR(root.transform().LocalPosition().x, 10 + 50, 1e-3);
    EXPECT_NEAR(root.transform().LocalPosition().y, 20 - 25, 1e-3);
    EXPECT_NEAR(root.transform().LocalScale().x, 3, 1e-5) << "scale multiplies the rest";
    EXPECT_FLOAT_EQ(fade->opacity, 1);
    EXPECT_NEAR(math::ToEuler(icon->transform().LocalRotation()).z, 45, 1e-2);
    EXPECT_EQ(a->CurrentPose("card/icon").opacity, 1);
    // What no state animates stays free for code.
    icon->transform().SetLocalPosition({7, 7, 0});
    h.StepFrame(0.25);
    EXPECT_EQ(icon->transform().LocalPosition(), Vec3(7, 7, 0));

    a->SetTrigger("rest");
    h.StepFrame(0.1);
    EXPECT_TRUE(a->IsInState("Rest"));
    // Rest has no offset, scale or rotation curves, so what Fly had moved goes back to its rest
    // values and does not stay where Fly left it.
    EXPECT_EQ(root.transform().LocalPosition(), Vec3(10, 20, 0));
    EXPECT_EQ(root.transform().LocalScale(), Vec3(1.5f, 1.5f, 1));
    EXPECT_NEAR(math::ToEuler(icon->transform().LocalRotation()).z, 0, 1e-3);
    EXPECT_FLOAT_EQ(fade->opacity, 0);

    // Without drivesProperties the curves are only sampled (for components that apply them their way).
    a->drivesProperties = false;
    a->SetTrigger("go");
    h.StepFrame(0.25);
    // Fly is playing and its sampled offset has moved on, yet the transform keeps the values it
    // had before.
    EXPECT_EQ(root.transform().LocalPosition(), Vec3(10, 20, 0));
    EXPECT_GT(a->CurrentPose().offset.x, 0);
}

} // namespace
