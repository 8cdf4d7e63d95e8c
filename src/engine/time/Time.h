#pragma once
// Game, frame, fixed and real time of the running engine. Inside physics-step hooks
// DeltaTime() reads the fixed step and GameTime() the physics clock.

#include <cstdint>

namespace engine {

struct TimeState {
    double gameTime = 0;    // scaled seconds since launch
    double physicsTime = 0; // advances in fixed steps, never ahead of gameTime
    double frameDt = 0;     // scaled seconds of this frame
    double realTime = 0;    // unscaled seconds since launch
    double realDt = 0;      // unscaled seconds of this frame (after the cap)
    double fixedDt = 0.02;
    double maxFrameDt = 1.0 / 3.0;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    uint64_t physicsSteps = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static double GameTime();
    static float time() { return static_cast<float>(GameTime()); }
    static float DeltaTime();
    static float deltaTime() { return DeltaTime(); }
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double RealTime();
    static float UnscaledDeltaTime();
    static uint64_t FrameCount();
    static bool InFixedStep();
};

} // namespace engine
