// One frame of the engine loop with N trivial components and ten running routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Times Harness::StepFrame over N objects whose update only adds the frame's delta time, plus one
// object whose ten coroutines each resume through NextFrame, so the components do next to no work
// of their own.
class Ticker : public Component {
public:
    float accumulated = 0;
    void OnUpdate() override { accumulated += Time::DeltaTime(); }
};

class Looper : public Component {
public:
    int steps = 0;
    Routine Loop() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    Harness h;
    h.Launch();
    Scene& scene = h.GetScene();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        scene.CreateObject("t" + std::to_string(i))->AddComponent<Ticker>();
    auto* looper = scene.CreateObject("routines")->AddComponent<Looper>();
    for (int i = 0; i < 10; ++i)
        looper->StartRoutine(looper->Loop());
    // Five untimed frames let the new components and routines get going first, which keeps their
    // start-up cost out of the measurement.
    h.StepFrames(5);
    for (auto _ : state)
        h.StepFrame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
