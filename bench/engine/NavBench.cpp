// One navigation update of N agents crossing the arena toward spread-out goals; an agent that
// arrives gets a new goal, so the crowd keeps moving for the whole run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/Random.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Times NavigationSystem::OnNavigation by itself, without an engine frame around it. One seeded
// generator supplies start points and goals, so each agent count begins from the same layout on
// every run. The crowd moves for sixty untimed steps, then each timed iteration retargets the
// agents that have arrived and advances the crowd by 1/60 s.
Vec3 RandomPoint(Random& rng) {
    const float x = rng.Range(-18.0f, 18.0f);
    const float z = rng.Range(-28.0f, 28.0f);
    return {x, 0, z};
}

void BM_CrowdUpdate(benchmark::State& state) {
    std::string error;
    // A null mesh means the build failed and left its reason in error; the benchmark is then
    // reported as skipped.
    std::shared_ptr<NavMesh> mesh = NavMesh::BuildFromFloor({}, NavRect{}, {}, &error);
    if (!mesh) {
        state.SkipWithError(error.c_str());
        return;
    }
    Harness h;
    h.Launch();
    NavigationSystem& nav = h.GetEngine().System<NavigationSystem>();
    nav.SetNavMesh(mesh);
    Random rng(7);
    const int n = static_cast<int>(state.range(0));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = h.GetScene().CreateObject("agent" + std::to_string(i));
        o->transform().SetPosition(RandomPoint(rng));
        NavAgent* a = o->AddComponent<NavAgent>();
        a->stoppingDistance = 1.0f;
        a->SetDestination(RandomPoint(rng));
        agents.push_back(a);
    }
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 60; ++i)
        nav.OnNavigation(dt);

    int64_t retargets = 0;
    for (auto _ : state) {
        // This scan and its new destinations are inside the timed loop, so their cost counts
        // towards the update.
        for (NavAgent* a : agents) {
            if (math::Distance2(a->Owner().transform().Position(), a->Destination()) <= a->stoppingDistance) {
                a->SetDestination(RandomPoint(rng));
                ++retargets;
            }
        }
        nav.OnNavigation(dt);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["retargets/frame"] =
        benchmark::Counter(static_cast<double>(retargets) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
