#pragma once
// Drives an engine the way a test or a script needs: launch, quit, kill and relaunch on the same
// store; frames and physics steps of chosen lengths; the wall clock moved on its own; the
// application sent to the background and back; forced random results.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/ManualWallClock.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class Harness {
public:
    enum class WallMode { CoupledToFrames, Manual };

    explicit Harness(EngineConfig config = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void Launch();
    void Quit();
    void Kill();
    // Quits first if still running; same store, same wall clock.
    void Relaunch();
    bool Running() const { return engine_ && engine_->Running(); }

    void StepFrame(double realDt = 1.0 / 60.0);
    void StepFrames(int n, double realDt = 1.0 / 60.0);
    // Frames until game time has advanced by seconds (needs a time scale above 0).
    void AdvanceGameTime(double seconds, double realDt = 1.0 / 60.0);
    bool RunUntil(const std::function<bool()>& pred, double maxRealSeconds, double realDt = 1.0 / 60.0);
    void StepPhysicsOnly(int steps);

    double GameTime() const;
    double FrameTime() const;
    float TimeScale() const;
    uint64_t FrameCount() const;
    uint64_t PhysicsStepCount() const;

    void SetWallMode(WallMode mode) { wallMode_ = mode; }
    void SetWallNow(const DateTime& now);
    void AdvanceWall(double seconds);
    void SetWallBackwards(double seconds) { AdvanceWall(-seconds); }
    ManualWallClock& Wall() { return *clock_; }

    void EnterBackground();
    void ExitBackground();
    // Background, wall clock on by seconds, foreground, one frame.
    void Away(double seconds);

    // Pointer input in screen pixels, taken at the next frame.
    void PointerDown(Vec2 screenPx);
    void PointerMove(Vec2 screenPx);
    void PointerUp(Vec2 screenPx);
    // Down and up on the centre of the unique active UI element with that name; an error text
    // when it is missing, hidden, covered or not interactable.
    std::optional<std::string> Tap(const std::string& name);
    void PressBackKey();

    void SetSceneLoadFrames(int frames) { config_.sceneLoadFrames = frames; }
    void Reseed(uint64_t seed);
    void ForceNextInts(std::vector<int> values);
    void ForceNextFloats(std::vector<float> values);

    Engine& GetEngine() { return *engine_; }
    Scene& GetScene() { return engine_->GetScene(); }
    KeyValueStore& Store() { return engine_->Store(); }
    EngineConfig& Config() { return config_; }

private:
    EngineConfig config_;
    std::unique_ptr<ManualWallClock> clock_;
    std::unique_ptr<Engine> engine_;
    WallMode wallMode_ = WallMode::CoupledToFrames;
};

} // namespace engine
