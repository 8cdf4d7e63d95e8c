#pragma once
// One running game: the frame loop, time, scheduler, scene, store and the systems that hook
// into the frame phases (physics, navigation, animation, UI, rendering).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

class KeyValueStore;
class MainThreadQueue;

struct EngineConfig {
    double fixedDt = 0.02;
    double maxFrameDt = 1.0 / 3.0;
    // A focus-regained notification right after launch would run cooldown restores twice.
    bool launchFocusEvent = false;
    uint64_t rngSeed = 1;
    std::filesystem::path storePath; // empty: memory only
    std::filesystem::path assetRoot; // empty: found as usual
    int screenWidth = 720;
    int screenHeight = 1440;
    int startScene = 0;
    int sceneLoadFrames = 30; // frames a background load takes to reach 0.9
};

// Something that runs in the engine's frame phases besides the components.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    // After the physics-step hooks of one fixed step: simulate, write back, deliver triggers.
    virtual void OnPhysicsStep(double /*dt*/) {}
    virtual void OnUiDispatch() {}
    virtual void OnNavigation(double /*dt*/) {}
    virtual void OnAnimation(double /*dt*/) {}
    virtual void OnLateFrame() {}
    virtual void OnRender() {}
    // Before the scene's objects are destroyed on a scene switch or teardown.
    virtual void OnSceneUnloading() {}
};

class SceneLoadOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = false;
    int sceneIndex = 0;

private:
    friend class Engine;
    int frames = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    static Engine& Current();
    static bool HasCurrent();
    static void RegisterScene(int index, std::string name, SceneBuilder builder);
    static void ClearSceneRegistry();

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& Config() const { return config_; }

    // Opens the store and loads the start scene (if one is registered).
    void Launch();
    // One frame of realDt unscaled seconds.
    void Frame(double realDt = 1.0 / 60.0);
    // Fixed steps only: physics-step hooks, simulation, triggers.
    void StepPhysicsOnly(int steps);
    // Quit hooks, store sync, teardown, store sync.
    void Quit();
    // An abrupt end: no hooks; only what was already committed persists.
    void Kill();
    bool Running() const { return launched_ && !ended_; }

    void EnterBackground();
    void ExitBackground();
    bool InBackground() const { return background_; }

    TimeState& TimeData() { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Scene& GetScene() { return *scene_; }
    KeyValueStore& Store();
    MainThreadQueue& MainThread();
    ExecutionOrder& Order() { return order_; }
    void SetExecutionOrder(const std::vector<std::string>& typeNames);

    template <class T> T& System();
    template <class T> T* FindSystem() const;

    void LoadScene(int index);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    int ActiveSceneIndex() const { return sceneIndex_; }
    const std::string& ActiveSceneName() const { return sceneName_; }
    bool IsTearingDown() const { return tearingDown_; }
    // Phase the frame is in, for diagnostics and tests.
    const char* Phase() const { return phase_; }

private:
    void SwitchScene(int index);
    void RunFixedStep();
    void DeliverLifecycle(const std::function<void(Component&)>& fn);
    void UpdateSceneLoad();
    void Teardown(bool runHooks);
    void ForEachSystem(const std::function<void(EngineSystem&)>& fn);

    EngineConfig config_;
    TimeState time_;
    Scheduler scheduler_;
    ExecutionOrder order_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<MainThreadQueue> mainThread_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    std::shared_ptr<SceneLoadOperation> pendingLoad_;
    Engine* previous_ = nullptr;
    int sceneIndex_ = -1;
    std::string sceneName_;
    bool launched_ = false;
    bool ended_ = false;
    bool background_ = false;
    bool tearingDown_ = false;
    const char* phase_ = "idle";
};

template <class T> T& Engine::System() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return *static_cast<T*>(it->second);
    auto sys = std::make_unique<T>(*this);
    T* raw = sys.get();
    systems_.push_back(std::move(sys));
    systemIndex_[typeid(T)] = raw;
    return *raw;
}

template <class T> T* Engine::FindSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
}

} // namespace engine
