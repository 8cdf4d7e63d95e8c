// Timed calls and routines: ordering, time scale 0, synchronous first step, lifetime.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "support/Probe.h"

using namespace engine;
using namespace testsupport;

namespace {

// Checks when timed calls and coroutine routines run, and what ends them. Host supplies small
// routine bodies that wait for a frame, a time or a condition and log to the fixture's trace;
// tests start them on one object, step the harness and compare the log. A routine runs up to its
// first wait inside StartRoutine, and later steps come from frames.
class Host : public Component {
public:
    Trace* trace = nullptr;
    void Mark(const std::string& s) { trace->push_back(s); }

    // The name is taken by value because a coroutine copies its parameters into its own frame; a
    // reference could dangle after the first wait.
    Routine Counter(std::string name, int frames) {
        for (int i = 0; i < frames; ++i) {
            Mark(name + std::to_string(i));
            co_await NextFrame();
        }
        Mark(name + ".end");
    }
    Routine Waiter(std::string name, double seconds) {
        Mark(name + ".begin");
        co_await Wait(seconds);
        // Game time in hundredths, rounded to the nearest, so 0.26 s is logged as 26.
        Mark(name + ".end@" + std::to_string(static_cast<int>(Time::GameTime() * 100 + 0.5)));
    }
    // The flag is read through the pointer at each check, so it must outlive the routine.
    Routine UntilFlag(bool* flag) {
        co_await Until([flag] { return *flag; });
        Mark("flag");
    }
    Routine HideSelf() {
        Mark("hide");
        // Deactivating the owner ends its routines, including this one while it is still running,
        // so nothing after the next wait is reached.
        Owner().SetActive(false);
        co_await NextFrame();
        Mark("never");
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Launch();
        obj = h.GetScene().CreateObject("host");
        host = obj->AddComponent<Host>();
        host->trace = &trace;
    }
    Harness h;
    Trace trace;
    SceneObject* obj = nullptr;
    Host* host = nullptr;
};

TEST_F(SchedulerTest, FirstStepRunsInsideStart) {
    host->StartRoutine(host->Counter("c", 2));
    trace.push_back("returned");
    // The first frame logs c1 and the second c.end; the third shows that a finished routine adds
    // nothing.
    h.StepFrames(3);
    EXPECT_EQ(trace, (Trace{"c0", "returned", "c1", "c.end"}));
}

TEST_F(SchedulerTest, TimedCallsRunByDueTimeThenBySchedulingOrder) {
    // Scheduled first but due last, so due time outranks scheduling order, which only settles the
    // tie between the two calls at 0.1.
    host->Schedule(0.5, [&] { trace.push_back("late"); });
    host->Schedule(0.1, [&] { trace.push_back("first-a"); });
    host->Schedule(0.1, [&] { trace.push_back("first-b"); });
    host->Schedule(0.0, [&] {
        trace.push_back("zero");
        host->Schedule(0.0, [&] { trace.push_back("nested-zero"); });
    });
    h.StepFrame();
    EXPECT_EQ(trace, (Trace{"zero"}))
        << "a zero delay fires on the next frame, not the one it was scheduled in";
    h.StepFrame();
    EXPECT_EQ(trace, (Trace{"zero", "nested-zero"}));
    h.AdvanceGameTime(1.0);
    EXPECT_EQ(trace, (Trace{"zero", "nested-zero", "first-a", "first-b", "late"}));
}

TEST_F(SchedulerTest, CancelByNameAndAll) {
    host->Schedule("hide", 0.1, [&] { trace.push_back("hide"); });
    host->Schedule("other", 0.1, [&] { trace.push_back("other"); });
    EXPECT_TRUE(host->IsScheduled("hide"));
    host->CancelScheduled("hide");
    EXPECT_FALSE(host->IsScheduled("hide"));
    h.AdvanceGameTime(0.2);
    EXPECT_EQ(trace, (Trace{"other"}));
    host->Schedule("x", 0.1, [&] { trace.push_back("x"); });
    // Without a name it cancels the host's pending calls, named ones included.
    host->CancelScheduled();
    h.AdvanceGameTime(0.2);
    EXPECT_EQ(trace, (Trace{"other"}));
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesGameTimeWaitsButNotFrameWaits) {
    Time::SetTimeScale(0);
    host->StartRoutine(host->Waiter("w", 0.5));
    host->StartRoutine(host->Counter("c", 3));
    host->Schedule(0.1, [&] { trace.push_back("call"); });
    // Two seconds' worth of frames: the counter finishes because it waits for frames, while the
    // 0.5 s wait and the 0.1 s call stay pending.
    h.StepFrames(120);
    EXPECT_EQ(trace, (Trace{"w.begin", "c0", "c1", "c2", "c.end"}));
    EXPECT_EQ(h.PhysicsStepCount(), 0u) << "no physics steps at time scale 0";
    EXPECT_DOUBLE_EQ(h.GameTime(), 0.0);

    Time::SetTimeScale(1);
    // Both pending items come due now, the call at 0.1 before the wait at 0.5, which fixes their
    // places at 5 and 6.
    h.AdvanceGameTime(0.6);
    EXPECT_EQ(trace.size(), 7u);
    EXPECT_EQ(trace[5], "call");
    EXPECT_TRUE(trace[6].starts_with("w.end@")) << trace[6];
}

TEST_F(SchedulerTest, WaitResumesOnTheFirstFrameAtOrPastItsDueTime) {
    host->StartRoutine(host->Waiter("w", 0.25));
    h.StepFrames(14, 0.02); // 0.28 s
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[1], "w.end@26") << "0.25 s is reached by the 13th frame of 0.02 s";
}

TEST_F(SchedulerTest, UntilIsCheckedEachFrame) {
    bool flag = false;
    host->StartRoutine(host->UntilFlag(&flag));
    h.StepFrames(5);
    EXPECT_TRUE(trace.empty());
    flag = true;
    h.StepFrame();
    EXPECT_EQ(trace, (Trace{"flag"}));
}

TEST_F(SchedulerTest, RoutinesEndWithDeactivationButNotWithDisable) {
    RoutineHandle a = host->StartRoutine(host->Counter("a", 100));
    host->SetEnabled(false);
    h.StepFrame();
    EXPECT_TRUE(host->IsRunning(a));
    // a0 was logged inside StartRoutine, so a1 proves the routine advanced while its component was
    // disabled.
    EXPECT_EQ(trace.back(), "a1");
    host->SetEnabled(true);

    host->Schedule(0.1, [&] { trace.push_back("call survives"); });
    // The routine ends at once, but the timed call stays scheduled and fires while the object is
    // inactive.
    obj->SetActive(false);
    EXPECT_FALSE(host->IsRunning(a));
    trace.clear();
    h.AdvanceGameTime(0.2);
    EXPECT_EQ(trace, (Trace{"call survives"}));

    RoutineHandle refused = host->StartRoutine(host->Counter("b", 2));
    EXPECT_FALSE(refused) << "starting on an inactive object is refused";
}

TEST_F(SchedulerTest, ARoutineThatHidesItsOwnObjectEndsCleanly) {
    RoutineHandle r = host->StartRoutine(host->HideSelf());
    EXPECT_FALSE(host->IsRunning(r));
    // Reactivation does not revive the routine: the trace still holds only "hide" after three
    // frames.
    obj->SetActive(true);
    h.StepFrames(3);
    EXPECT_EQ(trace, (Trace{"hide"}));
}

TEST_F(SchedulerTest, DestroyingTheOwnerDropsCallsAndRoutines) {
    host->Schedule(0.1, [&] { trace.push_back("call"); });
    host->StartRoutine(host->Counter("c", 100));
    obj->Destroy();
    h.AdvanceGameTime(0.5);
    // c0 comes from the synchronous first step, before the destroy.
    EXPECT_EQ(trace, (Trace{"c0"}));
    EXPECT_EQ(h.GetEngine().GetScheduler().RunningCount(), 0u);
    EXPECT_EQ(h.GetEngine().GetScheduler().ScheduledCount(), 0u);
}

TEST_F(SchedulerTest, ManyRoutinesOfOneBodyRunSideBySide) {
    // The delays are 0.3, 0.2 and 0.1 s, so the routines must end in the reverse of their starting
    // order.
    for (int i = 0; i < 3; ++i)
        host->StartRoutine(host->Waiter("w" + std::to_string(i), 0.1 * (3 - i)));
    h.AdvanceGameTime(0.5);
    Trace ends;
    for (auto& s : trace) {
        // Keeps only the two-character routine name, so the comparison does not depend on the
        // logged end times.
        if (s.find(".end") != std::string::npos) ends.push_back(s.substr(0, 2));
    }
    EXPECT_EQ(ends, (Trace{"w2", "w1", "w0"}));
}

} // namespace
