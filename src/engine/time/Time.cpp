/*
 * Static access to the time state of the current engine, fetched anew on each call, so an engine
 * must be current. SetTimeScale is the only writer here.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() {
    return Engine::Current().TimeData();
}
} // namespace

double Time::GameTime() {
    const TimeState& t = T();
    return t.inFixedStep ? t.physicsTime : t.gameTime;
}
float Time::DeltaTime() {
    const TimeState& t = T();
    return static_cast<float>(t.inFixedStep ? t.fixedDt : t.frameDt);
}
float Time::FixedDeltaTime() {
    return static_cast<float>(T().fixedDt);
}
float Time::TimeScale() {
    return T().timeScale;
}
// Negative input is stored as 0, which freezes scaled time: -0.5 becomes 0.
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}
double Time::RealTime() {
    return T().realTime;
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(T().realDt);
}
uint64_t Time::FrameCount() {
    return T().frameCount;
}
bool Time::InFixedStep() {
    return T().inFixedStep;
}

} // namespace engine
