// Navigation agents on the arena: arrival at the stopping distance, crowds, who owns the
// transform when the agent is stopped, disabled, deactivated or off the mesh, time scale 0,
// and destinations re-issued every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestArena.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

using namespace engine;
using navtest::Pos;
using navtest::SpawnAgent;

namespace {

// Each test gets a new harness with the arena mesh set before it spawns an agent, so an agent
// created on the floor is in the crowd as soon as it is added. The log is reached through static
// calls and not through the harness, so it is cleared here to keep lines of earlier tests out of
// the search for an "ignored" message.
class NavAgents : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearLines();
        h.Launch();
        navtest::Nav(h).SetNavMesh(navtest::ArenaMesh());
    }
    // Frames of 1/60 s until pred holds; the number of frames it took, or -1.
    int FramesUntil(const std::function<bool()>& pred, int maxFrames = 60 * 30) {
        // The frame is stepped before pred is asked, so the smallest result is 1 and callers can
        // test for success with a result above 0. The default limit is 1800 frames, 30 seconds of
        // game time. A pred with side effects, such as tracking a top speed, runs once for each
        // frame stepped.
        for (int i = 1; i <= maxFrames; ++i) {
            h.StepFrame();
            if (pred()) return i;
        }
        return -1;
    }
    float DistanceTo(const NavAgent& a, const Vec3& goal) { return math::Distance2(Pos(a), goal); }

    Harness h;
};

TEST_F(NavAgents, ReachesTheStoppingDistanceAndStaysThere) {
    NavAgent* a = SpawnAgent(h, "runner", {-4, 0, -4}, 1.0f);
    const Vec3 goal{4, 0, 4};
    ASSERT_TRUE(a->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_FLOAT_EQ(a->stoppingDistance, 1.0f);

    float topSpeed = 0;
    // Zero velocity alone would also describe an agent that has not set off, so the distance is
    // checked too: the start is about 11.3 from the goal, far outside the limit of 2. The top
    // speed is gathered in the same pass, because it can't be read once the agent has stopped.
    const int frames = FramesUntil([&] {
        topSpeed = std::max(topSpeed, math::Magnitude(a->Velocity()));
        return a->Velocity() == Vec3{0.0f} && DistanceTo(*a, goal) < 2;
    });
    ASSERT_GT(frames, 0) << "never stopped; distance " << DistanceTo(*a, goal);
    EXPECT_LE(DistanceTo(*a, goal), 1.0f);
    EXPECT_GE(DistanceTo(*a, goal), 0.9f) << "stops at the stopping distance, not at the goal";
    EXPECT_NEAR(topSpeed, a->speed, 0.05f);
    EXPECT_NEAR(a->RemainingDistance(), DistanceTo(*a, goal), 1e-4f);
    EXPECT_FALSE(a->HasPath());
    EXPECT_NEAR(Pos(*a).y, 0.0f, 1e-3f) << "y from the mesh, which lies on the floor";
    EXPECT_EQ(a->Owner().transform().Rotation(), math::Identity()) << "the agent never rotates";

    const Vec3 arrived = Pos(*a);
    h.AdvanceGameTime(2.0);
    EXPECT_LT(math::Distance(Pos(*a), arrived), 1e-4f) << "stays put 2 s later";

    // Re-issuing the reached destination keeps it there; moving it away makes it run again.
    for (int i = 0; i < 30; ++i) {
        a->SetDestination(goal);
        h.StepFrame();
    }
    EXPECT_LT(math::Distance(Pos(*a), arrived), 1e-4f);
    const Vec3 farther{4, 0, 10};
    a->SetDestination(farther);
    // These frames get the agent moving again. Without them the wait for zero velocity below could
    // be met by the rest it is just leaving, not by its second arrival.
    h.StepFrames(10);
    EXPECT_GT(math::Distance(Pos(*a), arrived), 0.1f) << "resumes when the destination moves away";
    EXPECT_GT(FramesUntil([&] { return a->Velocity() == Vec3{0.0f}; }), 0);
    EXPECT_LE(DistanceTo(*a, farther), 1.0f);
}

TEST_F(NavAgents, ZeroStoppingDistanceStillArrives) {
    NavAgent* a = SpawnAgent(h, "a", {0, 0, 0}, 0.0f);
    a->SetDestination({3, 0, 0});
    // With a stopping distance of 0 there is no ring to stop in, so arrival means both standing
    // still and having dropped the path. The position may still be a few hundredths off the goal.
    EXPECT_GT(FramesUntil([&] { return a->Velocity() == Vec3{0.0f} && !a->HasPath(); }, 60 * 5), 0);
    EXPECT_LT(DistanceTo(*a, {3, 0, 0}), 0.06f);
}

std::vector<Vec3> RunTwentyToFormation(Harness& h, int* lastArrivalFrame) {
    // Start in a line at one end, cross over into a 5 x 4 formation spaced three radii: the far
    // rows must get through the agents that arrived first (they stay in the crowd).
    std::vector<NavAgent*> agents;
    std::vector<Vec3> goals;
    for (int i = 0; i < 20; ++i) {
        agents.push_back(SpawnAgent(h, "u" + std::to_string(i), {-9.5f + i, 0, -10}, 0.5f));
        // Column i % 5 gives x from -3 to 3, and row i / 5 gives z from 4.5 down to 0. For
        // example, i = 7 is column 2 of row 1, so its goal is (0, 0, 3).
        goals.push_back(
            {-3.0f + 1.5f * static_cast<float>(i % 5), 0, 4.5f - 1.5f * static_cast<float>(i / 5)});
    }
    // Reversing the goals makes the paths cross: agent 0 starts leftmost at x -9.5 and gets the
    // last goal, (3, 0, 0), while agent 19 starts at x 9.5 and gets (-3, 0, 4.5).
    std::reverse(goals.begin(), goals.end());
    for (int i = 0; i < 20; ++i)
        agents[i]->SetDestination(goals[i]);
    std::vector<bool> arrived(20, false);
    *lastArrivalFrame = -1;
    for (int f = 1; f <= 60 * 30 && *lastArrivalFrame < 0; ++f) {
        h.StepFrame();
        bool all = true;
        for (int i = 0; i < 20; ++i) {
            // An arrival is remembered once seen, so an agent nudged back out by a later one still
            // counts. The small addition absorbs float rounding right at the stopping distance of
            // 0.5. Where the agents finally settle is checked separately after two more seconds,
            // with a wider limit of 1.0.
            if (math::Distance2(Pos(*agents[i]), goals[i]) <= 0.5f + 1e-4f) arrived[i] = true;
            all = all && arrived[i];
        }
        if (all) *lastArrivalFrame = f;
    }
    h.AdvanceGameTime(2.0);
    std::vector<Vec3> out;
    for (int i = 0; i < 20; ++i) {
        EXPECT_LE(math::Distance2(Pos(*agents[i]), goals[i]), 1.0f)
            << "agent " << i << " pushed off its spot";
        out.push_back(Pos(*agents[i]));
    }
    return out;
}

TEST_F(NavAgents, TwentyAgentsAllReachSpacedGoalsDeterministically) {
    int last = -1;
    const std::vector<Vec3> first = RunTwentyToFormation(h, &last);
    EXPECT_GT(last, 0) << "not every agent arrived within 30 s";
    EXPECT_EQ(navtest::Nav(h).CrowdAgentCount(), 20);

    Harness again;
    again.Launch();
    navtest::Nav(again).SetNavMesh(navtest::ArenaMesh());
    int lastAgain = -1;
    // The positions are compared for exact equality, not within a tolerance, so anything in the
    // crowd that depends on state left over from the first run, or on unordered iteration, would
    // show here. The second run needs its own harness because the first one still holds its twenty
    // agents.
    EXPECT_EQ(RunTwentyToFormation(again, &lastAgain), first) << "same input, same crowd";
    EXPECT_EQ(lastAgain, last);
}

TEST_F(NavAgents, WalksAroundABoxObstacle) {
    std::string error;
    std::shared_ptr<NavMesh> mesh =
        NavMesh::BuildFromFloor({}, NavRect{}, {NavBox{{0, 1, 0}, {3, 1, 1}, 0}}, &error);
    ASSERT_TRUE(mesh) << error;
    navtest::Nav(h).SetNavMesh(mesh);
    NavAgent* a = SpawnAgent(h, "a", {0.5f, 0, -5}, 0.5f);
    const Vec3 goal{-0.5f, 0, 5};
    ASSERT_TRUE(a->SetDestination(goal));
    bool entered = false;
    const int frames = FramesUntil([&] {
        const Vec3 p = Pos(*a);
        // The straight line from start to goal runs through the middle of the box, so only a
        // detour passes. The box reaches 3 in x and 1 in z from its centre; the margin of 0.45 is
        // the agent's radius of 0.5 less a little slack for cutting a corner. The flag is kept
        // across frames, since a single frame inside is a failure.
        entered = entered || (std::fabs(p.x) < 3.0f + 0.45f && std::fabs(p.z) < 1.0f + 0.45f);
        return DistanceTo(*a, goal) <= 0.5f;
    });
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(entered) << "the path goes around the box, with the radius kept clear";
}

// Code moves the transform while the agent is enabled: the agent continues from there.
struct AdoptCase {
    const char* name;
    bool stopped;
};

TEST_F(NavAgents, TransformMovesByCodeAreAdopted) {
    for (const AdoptCase& c : {AdoptCase{"stopped", true}, AdoptCase{"running", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one harness, so each spawns its own agent and destroys it at the end of
        // the pass. An agent left behind would be an obstacle for the next one, and the list
        // checked after the loop would not be empty.
        NavAgent* a = SpawnAgent(h, c.name, {-5, 0, 0}, 0.5f);
        const Vec3 goal{5, 0, 0};
        a->SetDestination(goal);
        h.StepFrames(20);
        a->SetStopped(c.stopped);
        const Vec3 held = Pos(*a);
        h.StepFrames(20);
        if (c.stopped) {
            EXPECT_EQ(Pos(*a), held) << "a stopped agent does not move the transform";
            EXPECT_EQ(a->Velocity(), Vec3{0.0f});
            EXPECT_TRUE(a->IsOnNavMesh()) << "still in the crowd";
        }

        // A knock slide over a few frames, then a jump.
        for (int i = 0; i < 5; ++i) {
            a->Owner().transform().Translate({0, 0, 0.2f}, Space::World);
            h.StepFrame();
        }
        const Vec3 jump{2, 0, -3};
        a->Owner().transform().SetPosition(jump);
        h.StepFrame();
        if (c.stopped) {
            EXPECT_EQ(Pos(*a), jump) << "the agent leaves the moved transform alone";
            // A stopped agent keeps the jumped position exactly. It has to be released and given
            // one frame before both cases can share the check below, which allows one frame of
            // travel at full speed plus a millimetre.
            a->SetStopped(false);
            h.StepFrame();
        }
        EXPECT_LT(math::Distance(Pos(*a), jump), a->speed / 60.0f + 1e-3f) << "continues from the new place";
        EXPECT_GT(FramesUntil([&] { return DistanceTo(*a, goal) <= 0.5f; }), 0);
        a->Owner().Destroy();
        h.StepFrame();
    }
    EXPECT_TRUE(navtest::Nav(h).Agents().empty());
}

TEST_F(NavAgents, StoppedAgentStaysInTheCrowdAsAnObstacle) {
    NavAgent* blocker = SpawnAgent(h, "blocker", {0, 0, 0}, 0.5f);
    blocker->SetStopped(true);
    NavAgent* runner = SpawnAgent(h, "runner", {0, 0, -4}, 0.5f);
    const Vec3 goal{0, 0, 4};
    runner->SetDestination(goal);
    float closest = 100;
    // Here the predicate mainly serves to record the smallest gap seen on the way, which starts at
    // 100 so that the first frame replaces it. The blocker stands on the straight line between the
    // runner's start and its goal.
    FramesUntil([&] {
        closest = std::min(closest, math::Distance2(Pos(*runner), Pos(*blocker)));
        return DistanceTo(*runner, goal) <= 0.5f;
    });
    EXPECT_GT(closest, 0.5f) << "the runner steered around the stopped agent";
    EXPECT_EQ(Pos(*blocker), Vec3(0, 0, 0)) << "pushes on a stopped agent never reach its transform";
}

// Standing agents drop velocity sampling, and a point given again is not looked up again: an agent
// that stood (arrived, or had its path reset) and is sent on must steer and walk as before.
TEST_F(NavAgents, AnAgentThatStoodSteersAndWalksWhenSentOn) {
    NavAgent* blocker = SpawnAgent(h, "blocker", {0, 0, 0}, 0.5f);
    blocker->SetStopped(true);
    NavAgent* runner = SpawnAgent(h, "runner", {0, 0, -6}, 0.5f);
    // The first leg, from z -6 to -4, ends before the blocker, so the runner has come to rest
    // before it ever needs to steer. Trip 1 then goes to ends[1] and trip 2 back to ends[0], each
    // passing the blocker at the origin.
    const Vec3 ends[2] = {{0, 0, -4}, {0, 0, 4}};
    runner->SetDestination(ends[0]);
    ASSERT_GT(FramesUntil([&] { return runner->Velocity() == Vec3{0.0f}; }), 0) << "never arrived";

    for (int trip = 1; trip <= 2; ++trip) {
        h.StepFrames(30); // standing
        const Vec3 to = ends[trip % 2];
        float closest = 100;
        const int frames = FramesUntil([&] {
            // The destination is given again after each frame, even while it stays the same. As
            // pred runs after the step, the first call takes effect from the second frame on.
            runner->SetDestination(to);
            closest = std::min(closest, math::Distance2(Pos(*runner), Pos(*blocker)));
            return DistanceTo(*runner, to) <= 0.5f;
        });
        EXPECT_GT(frames, 0) << "trip " << trip << " never arrived";
        // Avoidance keeps it clear; without it the runner bumps the blocker (two radii, 1.0).
        EXPECT_GT(closest, 1.2f) << "trip " << trip << " did not steer round the stopped agent";
        // The same point again after a reset is a destination again.
        runner->ResetPath();
        EXPECT_FALSE(runner->HasDestination());
        EXPECT_TRUE(runner->SetDestination(to));
        EXPECT_TRUE(runner->HasDestination());
        EXPECT_LT(math::Distance2(runner->Destination(), to), 1e-3f);
    }
}

TEST_F(NavAgents, DisabledAgentLeavesTheCrowdAndReentersAtItsTransform) {
    NavAgent* a = SpawnAgent(h, "a", {-5, 0, 0}, 0.5f);
    a->SetDestination({5, 0, 0});
    h.StepFrames(20);
    a->SetEnabled(false);
    // No frame is stepped between SetEnabled and these checks: leaving the crowd takes effect at
    // once, and so does coming back further down.
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_EQ(navtest::Nav(h).CrowdAgentCount(), 0);
    EXPECT_FALSE(a->SetDestination({5, 0, 5}));

    // Code carries it off the stage and back (MoveByTf); the crowd never fights it.
    Vec3 p = Pos(*a);
    for (int i = 0; i < 40; ++i) {
        p += Vec3{0, 0, 0.3f};
        a->Owner().transform().SetPosition(p);
        h.StepFrame();
        // The agent is moved 0.3 a frame, 12 in all, and must match p exactly each time. This is
        // an assertion that ends the test, so one lost position does not report forty failures.
        ASSERT_EQ(Pos(*a), p) << "frame " << i;
    }
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_FALSE(a->HasDestination()) << "the old destination went with the disable";
    ASSERT_TRUE(a->SetDestination({0, 0, 0}));
    h.StepFrame();
    EXPECT_LT(math::Distance(Pos(*a), p), a->speed / 60.0f + 1e-3f) << "re-entered where the transform was";
    EXPECT_GT(FramesUntil([&] { return DistanceTo(*a, {0, 0, 0}) <= 0.5f; }), 0);
}

TEST_F(NavAgents, DeactivatingTheObjectRemovesTheAgent) {
    NavAgent* a = SpawnAgent(h, "a", {0, 0, 0}, 0.5f);
    // The second agent shows that only the deactivated object's agent leaves the crowd.
    NavAgent* other = SpawnAgent(h, "other", {3, 0, 0}, 0.5f);
    EXPECT_EQ(navtest::Nav(h).CrowdAgentCount(), 2);
    a->Owner().SetActive(false);
    EXPECT_TRUE(a->Enabled()) << "the component flag is untouched";
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_EQ(navtest::Nav(h).Agents(), std::vector<NavAgent*>{other});
    // The object is moved while inactive, so reactivation has to read the current transform. With
    // no destination set, the agent must then hold that place exactly through a frame.
    a->Owner().transform().SetPosition({-6, 0, 2});
    a->Owner().SetActive(true);
    EXPECT_TRUE(a->IsOnNavMesh());
    h.StepFrame();
    EXPECT_EQ(Pos(*a), Vec3(-6, 0, 2));
}

TEST_F(NavAgents, ClonesOfATemplateEachJoinTheCrowd) {
    SceneObject* tpl = Templates::Create("navunit");
    NavAgent* proto = tpl->AddComponent<NavAgent>();
    // The values are set on the template before it is instantiated, so the clones can prove that
    // they carry them over.
    proto->speed = 5;
    proto->stoppingDistance = 3;
    std::vector<NavAgent*> clones;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = h.GetScene().Instantiate(*tpl);
        clones.push_back(o->GetComponent<NavAgent>());
    }
    EXPECT_FALSE(proto->IsOnNavMesh()) << "templates never run hooks";
    EXPECT_EQ(navtest::Nav(h).CrowdAgentCount(), 3);
    for (NavAgent* c : clones) {
        EXPECT_FLOAT_EQ(c->speed, 5);
        EXPECT_FLOAT_EQ(c->stoppingDistance, 3);
    }
    // Templates are kept behind static calls rather than in the harness, so "navunit" is removed
    // here and later tests do not find it.
    Templates::ClearAll();
}

TEST_F(NavAgents, OffMeshAgentIgnoresDestinationsUntilReenabledOnTheMesh) {
    // This spot lies off the 40 x 60 floor. Being enabled and being in the crowd are separate
    // states: the agent is listed by Agents() but not counted by CrowdAgentCount().
    NavAgent* a = SpawnAgent(h, "walker", {0, 0, 45}, 0.5f);
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_TRUE(a->Enabled());
    EXPECT_EQ(navtest::Nav(h).Agents().size(), 1u) << "enabled, but not in the crowd";
    EXPECT_EQ(navtest::Nav(h).CrowdAgentCount(), 0);
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    h.StepFrames(30);
    EXPECT_EQ(Pos(*a), Vec3(0, 0, 45));
    bool logged = false;
    // One debug line must hold both the agent's name and the word "ignored", so the name passed to
    // SpawnAgent and the wording of the message both matter to this test.
    for (const LogLine& l : Log::Lines()) {
        logged = logged || (l.level == LogLevel::Debug && l.text.find("walker") != std::string::npos &&
                            l.text.find("ignored") != std::string::npos);
    }
    EXPECT_TRUE(logged);

    // Walking onto the stage with the agent enabled does not put it on the mesh...
    a->Owner().transform().SetPosition({0, 0, 5});
    h.StepFrame();
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    // ...re-enabling it there does.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(a->SetDestination({0, 0, 0}));
    EXPECT_GT(FramesUntil([&] { return DistanceTo(*a, {0, 0, 0}) <= 0.5f; }), 0);
}

TEST_F(NavAgents, WithoutAMeshAgentsAreOffMeshUntilOneIsSet) {
    // The fixture's own harness already has a mesh, so a second one is launched without it. The
    // agent is enabled first and the mesh arrives later, the reverse of the order in the other
    // tests.
    Harness bare;
    bare.Launch();
    NavAgent* a = SpawnAgent(bare, "a", {1, 0, 1}, 0.5f);
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->SetDestination({3, 0, 3}));
    bare.StepFrames(5);
    navtest::Nav(bare).SetNavMesh(navtest::ArenaMesh());
    EXPECT_TRUE(a->IsOnNavMesh()) << "setting a mesh re-adds enabled agents";
    EXPECT_TRUE(a->SetDestination({3, 0, 3}));
}

TEST_F(NavAgents, ReplacingTheMeshKeepsAgentsGoing) {
    NavAgent* a = SpawnAgent(h, "a", {-5, 0, 0}, 0.5f);
    const Vec3 goal{5, 0, 0};
    a->SetDestination(goal);
    h.StepFrames(30);
    const Vec3 before = Pos(*a);
    std::string error;
    // The new mesh is smaller, but start and goal at x -5 and 5 both lie inside its bounds of -10
    // to 10. The agent must keep its destination across the swap without being told again.
    navtest::Nav(h).SetNavMesh(NavMesh::BuildFromFloor({}, NavRect{-10, -10, 10, 10, 0}, {}, &error));
    ASSERT_TRUE(navtest::Nav(h).GetNavMesh()) << error;
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(a->HasDestination());
    h.StepFrame();
    EXPECT_LT(math::Distance(Pos(*a), before), a->speed / 60.0f + 1e-3f);
    EXPECT_GT(FramesUntil([&] { return DistanceTo(*a, goal) <= 0.5f; }), 0);

    navtest::Nav(h).SetNavMesh(nullptr);
    EXPECT_FALSE(a->IsOnNavMesh());
    // With the mesh taken away and the agent still enabled, stepping frames must still work.
    h.StepFrames(3);
}

TEST_F(NavAgents, TimeScaleZeroMovesNothing) {
    NavAgent* a = SpawnAgent(h, "a", {-5, 0, 0}, 0.5f);
    a->SetDestination({5, 0, 0});
    h.StepFrames(10);
    Time::SetTimeScale(0);
    const Vec3 frozen = Pos(*a);
    h.StepFrames(60);
    EXPECT_EQ(Pos(*a), frozen);
    // The scale is set through a static call, not on the harness, so it must be put back to 1. The
    // check above is an EXPECT and not an ASSERT, so this line runs even when that check fails.
    Time::SetTimeScale(1);
    h.StepFrame();
    EXPECT_GT(math::Distance(Pos(*a), frozen), 0.01f) << "carries on at its speed";
}

// Calls SetDestination every frame, as a running state does; or writes the transform back
// unchanged, as a physics write-back does.
class Chaser : public Component {
public:
    // Must be set before the first OnUpdate unless rewriteTransform is on, since that branch
    // returns before the agent is used.
    NavAgent* agent = nullptr;
    Vec3 target{0.0f};
    float jitter = 0;
    bool rewriteTransform = false;
    int frame = 0;
    void OnUpdate() override {
        if (rewriteTransform) {
            transform().SetPosition(transform().Position());
            return;
        }
        // The offset flips sign on every call: with a jitter of 0.01 and a target x of 8, the
        // destinations alternate between 8.01 and 7.99, so two in a row are never the same.
        const float j = (frame++ % 2 == 0) ? jitter : -jitter;
        agent->SetDestination(target + Vec3{j, 0, 0});
    }
};

enum class Issue { Once, EveryFrame, EveryFrameJittered, OnceWithTransformRewrites };

// Runs the same trip in a new harness for each way of issuing the destination, so that the frame
// counts can be compared exactly. The two Once cases set the destination before the first frame.
// The other two leave it to the Chaser, whose first OnUpdate sets it during the first frame.
int FramesToArrive(Issue issue) {
    Harness h;
    h.Launch();
    navtest::Nav(h).SetNavMesh(navtest::ArenaMesh());
    NavAgent* a = SpawnAgent(h, "a", {-8, 0, -8}, 1.0f);
    const Vec3 goal{8, 0, 8};
    auto* c = a->Owner().AddComponent<Chaser>();
    c->agent = a;
    c->target = goal;
    c->jitter = issue == Issue::EveryFrameJittered ? 0.01f : 0.0f;
    c->rewriteTransform = issue == Issue::OnceWithTransformRewrites;
    if (issue == Issue::Once || issue == Issue::OnceWithTransformRewrites) {
        a->SetDestination(goal);
        // The Chaser is added in every case, but for a plain Once it is disabled, or it would
        // re-issue the destination each frame.
        c->SetEnabled(issue == Issue::OnceWithTransformRewrites);
    }
    for (int f = 1; f < 60 * 20; ++f) {
        h.StepFrame();
        if (math::Distance2(Pos(*a), goal) <= 1.0f) return f;
    }
    return -1;
}

TEST(NavAgentDestination, ReissuingTheSameDestinationEveryFrameDoesNotSlowTheAgent) {
    const int once = FramesToArrive(Issue::Once);
    // Guards the comparisons below: if no run ever arrived, they would all be -1 and count as
    // equal.
    ASSERT_GT(once, 0);
    EXPECT_EQ(FramesToArrive(Issue::EveryFrame), once) << "OnUpdate runs before the navigation phase";
    EXPECT_EQ(FramesToArrive(Issue::EveryFrameJittered), once) << "tiny changes are not re-planned";
    EXPECT_EQ(FramesToArrive(Issue::OnceWithTransformRewrites), once)
        << "writing the same position back is not a move to adopt";
}

} // namespace
