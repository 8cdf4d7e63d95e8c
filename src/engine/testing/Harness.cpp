/*
 * Wraps one engine and a hand-driven wall clock so that a caller decides when frames, time and
 * input happen. The clock belongs to the harness and outlives each engine, so wall time carries
 * over a relaunch. Most actions do nothing unless the engine is running, while the time getters
 * need an earlier Launch because they dereference engine_ unchecked.
 */
#include "engine/testing/Harness.h"

#include "engine/platform/Random.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiQuery.h"

namespace engine {

Harness::Harness(EngineConfig config)
    : config_(std::move(config)), clock_(std::make_unique<ManualWallClock>()) {
    WallClock::SetCurrent(clock_.get());
}

// The engine goes first, while its clock still exists; the global clock is reset only if it is
// still this harness's own.
Harness::~Harness() {
    engine_.reset();
    if (&WallClock::Current() == clock_.get()) WallClock::SetCurrent(nullptr);
}

// The old engine is destroyed before the new one is built, so two never overlap. Edits made
// through Config() are passed on here.
void Harness::Launch() {
    engine_.reset();
    WallClock::SetCurrent(clock_.get());
    engine_ = std::make_unique<Engine>(config_);
    engine_->Launch();
}

void Harness::Quit() {
    if (engine_) engine_->Quit();
}

void Harness::Kill() {
    if (engine_) engine_->Kill();
}

void Harness::Relaunch() {
    if (Running()) Quit();
    Launch();
}

// The wall clock moves before the frame, so code in the frame already sees the new wall time.
void Harness::StepFrame(double realDt) {
    if (!Running()) return;
    if (wallMode_ == WallMode::CoupledToFrames) clock_->Advance(realDt);
    engine_->Frame(realDt);
}

void Harness::StepFrames(int n, double realDt) {
    for (int i = 0; i < n; ++i)
        StepFrame(realDt);
}

void Harness::AdvanceGameTime(double seconds, double realDt) {
    if (!Running() || engine_->TimeData().timeScale <= 0) return;
    // The small slack keeps rounding in the sum of many steps from costing an extra frame.
    double target = engine_->TimeData().gameTime + seconds - 1e-9;
    while (Running() && engine_->TimeData().gameTime < target)
        StepFrame(realDt);
}

// The predicate is tested before the first frame and after the last: with a limit of 1 and realDt
// 0.25, up to 4 frames and 5 tests.
bool Harness::RunUntil(const std::function<bool()>& pred, double maxRealSeconds, double realDt) {
    double spent = 0;
    while (Running()) {
        if (pred()) return true;
        if (spent >= maxRealSeconds) return false;
        StepFrame(realDt);
        spent += realDt;
    }
    return false;
}

void Harness::StepPhysicsOnly(int steps) {
    if (Running()) engine_->StepPhysicsOnly(steps);
}

double Harness::GameTime() const {
    return engine_->TimeData().gameTime;
}
double Harness::FrameTime() const {
    return engine_->TimeData().frameDt;
}
float Harness::TimeScale() const {
    return engine_->TimeData().timeScale;
}
uint64_t Harness::FrameCount() const {
    return engine_->TimeData().frameCount;
}
uint64_t Harness::PhysicsStepCount() const {
    return engine_->TimeData().physicsSteps;
}

void Harness::SetWallNow(const DateTime& now) {
    clock_->Set(now);
}
void Harness::AdvanceWall(double seconds) {
    clock_->Advance(seconds);
}

void Harness::EnterBackground() {
    if (Running()) engine_->EnterBackground();
}
void Harness::ExitBackground() {
    if (Running()) engine_->ExitBackground();
}
// In coupled mode the closing frame adds its own 1/60 s to the wall clock, on top of seconds.
void Harness::Away(double seconds) {
    EnterBackground();
    AdvanceWall(seconds);
    ExitBackground();
    StepFrame();
}

void Harness::PointerDown(Vec2 px) {
    if (Running()) engine_->System<Input>().PointerDown(px);
}
void Harness::PointerMove(Vec2 px) {
    if (Running()) engine_->System<Input>().PointerMove(px);
}
void Harness::PointerUp(Vec2 px) {
    if (Running()) engine_->System<Input>().PointerUp(px);
}
void Harness::PressBackKey() {
    if (Running()) engine_->System<Input>().PressBackKey();
}

// An empty result means both pointer events were passed on, not that the element has reacted yet.
std::optional<std::string> Harness::Tap(const std::string& name) {
    if (!Running()) return "the game is not running";
    std::string message;
    auto p = UiPressPoint(engine_->GetScene(), name, &message);
    if (!p) return message;
    PointerDown(*p);
    PointerUp(*p);
    return std::nullopt;
}

void Harness::Reseed(uint64_t seed) {
    Random::Global().Seed(seed);
}
void Harness::ForceNextInts(std::vector<int> values) {
    Random::Global().ForceNextInts(std::move(values));
}
void Harness::ForceNextFloats(std::vector<float> values) {
    Random::Global().ForceNextFloats(std::move(values));
}

} // namespace engine
