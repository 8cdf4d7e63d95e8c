// The shipped unit body-model controller: every body boolean reaches its state and every trigger
// state ends, so the hooks the battle relies on fire.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {

// Each name is both a bool parameter and the state it leads to, so the tests below pass the same
// string to SetBool and IsInState.
const char* const kBools[] = {"Idle",  "Run",   "Attack", "Attack2", "JumpToStage",
                              "Shoot", "Slash", "Smash",  "Flee",    "JumpToCorner"};

// Gives each test the shipped controller and a recorder for its FuncStateMachine hooks, which is
// how their exits come to appear in the log. The fatal assertion in SetUp keeps a test body from
// running with a null controller if the file does not load.
class AnimUnitController : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        RegisterRecorder("FuncStateMachine");
        auto c = AnimatorController::Load("anim/Unit");
        ASSERT_TRUE(c.ok()) << c.error();
        unit = c.value();
    }
    // What the game's SetBoolAnim(i) does.
    static void SetBoolAnim(Animator& a, std::string_view on) {
        for (const char* b : kBools)
            a.SetBool(b, on == b);
    }
    AnimatorController::Ptr unit;
};

TEST_F(AnimUnitController, LoadsOnceWithEveryGameParameter) {
    // The name with and without its extension must lead to the same object, so the pointers are
    // compared and not the contents.
    auto again = AnimatorController::Load("anim/Unit.json");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), unit) << "loaded controllers are shared";
    for (const char* b : kBools) {
        // A negative result means the name was not found, so it is checked before it is used as an
        // index.
        int p = unit->FindParameter(b);
        ASSERT_GE(p, 0) << b;
        EXPECT_EQ(unit->Parameters()[p].type, AnimParamType::Bool) << b;
    }
    int atk = unit->FindParameter("AtkSpeed");
    ASSERT_GE(atk, 0);
    EXPECT_FLOAT_EQ(unit->Parameters()[atk].defaultValue, 1);
    EXPECT_EQ(unit->States()[unit->DefaultState()].name, "Idle");
}

TEST_F(AnimUnitController, BooleansDriveTheirStates) {
    Animator* a = Make(unit);
    // The same animator goes through the whole list, so each state has to be reachable in one
    // frame from the one before it, not just from the default.
    for (const char* b : kBools) {
        SetBoolAnim(*a, b);
        h.StepFrame();
        EXPECT_TRUE(a->IsInState(b)) << b << " left it in " << a->CurrentStateName();
    }
    SetBoolAnim(*a, "Attack");
    h.StepFrame();
    a->ClearTrace();
    // Two cycles take 1.6 s; the 0.1 s left over is too short to reach the shot of a third.
    h.AdvanceGameTime(1.7); // two 0.8 s cycles
    auto trace = a->TraceText();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "event:FireBullet"), 2);
    // Only the trace was cleared, not the log. A count of 2 here also means that the single frames
    // spent in Attack earlier fired nothing.
    EXPECT_EQ(std::count(log.begin(), log.end(), "event:FireBullet"), 2);
}

TEST_F(AnimUnitController, EveryTriggerStateEndsAndRunsItsExitHooks) {
    // The trigger and the state are listed separately because they can differ: FlyKick leads to
    // KnockBackDie and Death to Die.
    struct Case {
        const char* trigger;
        const char* state;
        int funcIndex; // -1: no hook
    } cases[] = {{"ThrowWeapon", "ThrowWeapon", -1},
                 {"KnockBack", "KnockBack", 5},
                 {"FlyAway", "FlyAway", 11},
                 {"FlyKick", "KnockBackDie", 7},
                 {"Death", "Die", 3},
                 {"Win", "Win", -1},
                 {"Win2", "Win2", -1},
                 {"Taunt", "Taunt", 12},
                 {"CallMoneyRain", "CallMoneyRain", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        Animator* a = Make(unit);
        SetBoolAnim(*a, "Attack");
        h.StepFrame();
        ASSERT_TRUE(a->IsInState("Attack"));
        // What the game's SetTriggerAnim does: fire, then every body boolean off.
        a->SetTrigger(c.trigger);
        SetBoolAnim(*a, "");
        a->ClearTrace();
        // Cleared along with the trace so that the hook line found later must come from this state
        // being left.
        log.clear();
        h.StepFrame();
        ASSERT_TRUE(a->IsInState(c.state));
        bool exited = false;
        // Gives the state up to 300 frames to end, so one that never ends fails the test instead
        // of hanging it.
        for (int i = 0; i < 5 * 60 && !exited; ++i) {
            h.StepFrame();
            auto t = a->TraceText();
            exited = std::find(t.begin(), t.end(), "exit:" + std::string(c.state)) != t.end();
        }
        EXPECT_TRUE(exited) << c.state << " never ends";
        if (c.funcIndex >= 0) {
            std::string hook = "exit:" + std::string(c.state) + ":" + std::to_string(c.funcIndex);
            EXPECT_NE(std::find(log.begin(), log.end(), hook), log.end()) << hook;
        }
        a->Owner().Destroy();
    }
    // The throw's end event comes before the state is left.
    Animator* a = Make(unit);
    a->SetTrigger("ThrowWeapon");
    h.AdvanceGameTime(1.0);
    auto t = a->TraceText();
    auto end = std::find(t.begin(), t.end(), "event:ThrowWeaponStateEnd");
    auto exit = std::find(t.begin(), t.end(), "exit:ThrowWeapon");
    // If the end event is missing, its iterator is t.end() and this comparison fails. A missing
    // exit would let it pass, which is why the exit is checked separately.
    EXPECT_LT(end, exit);
    EXPECT_NE(exit, t.end());
}

} // namespace
