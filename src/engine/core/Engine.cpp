/*
 * Drives a game from launch to its end by advancing the clocks and calling components and systems
 * in a fixed phase order. Launch opens the store and enters the start scene, and each Frame then
 * runs due scene loads, input, fixed steps, updates and rendering against the shared TimeState.
 * Scene changes go through SwitchScene, whether immediate or loaded over several frames. Quit and
 * Kill both end in Teardown, but only Quit runs the hooks and saves. The entry points make this
 * engine the thread's current one before calling game code.
 */
#include "engine/core/Engine.h"

#include <cmath>
#include <map>

#if __has_include("engine/assets/Assets.h")
#include "engine/assets/Assets.h"
#define BRAWLMORE_HAS_ASSETS 1
#endif
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

namespace {
// Per thread: a worker thread reads null here even while the main thread runs an engine.
thread_local Engine* g_current = nullptr;

struct SceneEntry {
    std::string name;
    SceneBuilder builder;
};
std::map<int, SceneEntry>& Registry() {
    // Built on first use, so scenes can be registered from static initialisers in other files
    // whatever their order.
    static std::map<int, SceneEntry> r;
    return r;
}
} // namespace

Engine& Engine::Current() {
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::RegisterScene(int index, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its earlier scene.
    Registry()[index] = {std::move(name), std::move(builder)};
}
void Engine::ClearSceneRegistry() {
    Registry().clear();
}

// previous_ takes the old current engine before the body overwrites it, so engines can nest and
// the destructor can restore the outer one.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)), scheduler_(time_), scene_(std::make_unique<Scene>(*this)),
      store_(KeyValueStore::OpenInMemory()), mainThread_(std::make_unique<MainThreadQueue>()),
      previous_(g_current) {
    time_.fixedDt = config_.fixedDt;
    time_.maxFrameDt = config_.maxFrameDt;
    g_current = this;
}

// Systems are destroyed before the scene, and the current pointer is restored last so that
// destructors can still reach this engine if it was current.
Engine::~Engine() {
    if (launched_ && !ended_) Kill();
    Teardown(false);
    systems_.clear();
    systemIndex_.clear();
    scene_.reset();
    if (g_current == this) g_current = previous_;
}

KeyValueStore& Engine::Store() {
    return *store_;
}
MainThreadQueue& Engine::MainThread() {
    return *mainThread_;
}

void Engine::SetExecutionOrder(const std::vector<std::string>& typeNames) {
    order_.Set(typeNames);
    scene_->ReorderAll();
}

void Engine::Launch() {
    if (launched_) return;
    g_current = this;
    Random::Global().Seed(config_.rngSeed);
#ifdef BRAWLMORE_HAS_ASSETS
    if (!config_.assetRoot.empty()) Assets::SetRoot(config_.assetRoot);
#endif
    Screen::SetDisplayResolution({config_.screenWidth, config_.screenHeight});
    if (!config_.storePath.empty()) {
        std::string message;
        store_ = KeyValueStore::Open(config_.storePath, &message);
    }
    // Set before the scene is built, so Running() is already true for builders and hooks.
    launched_ = true;
    if (Registry().count(config_.startScene)) SwitchScene(config_.startScene);
    if (config_.launchFocusEvent) DeliverLifecycle([](Component& c) { c.OnApplicationFocus(true); });
    store_->Flush(false);
}

void Engine::SwitchScene(int index) {
    auto it = Registry().find(index);
    if (it == Registry().end()) {
        Log::Error("no scene is registered with index " + std::to_string(index));
        return;
    }
    // Systems let go of the old scene while its objects still exist; unloading first would leave
    // them with destroyed ones.
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(); });
    scene_->Unload(false);
    // A save point: lazy writes (cooldown stamps) go now, not up to a second later.
    store_->Flush(false);
    sceneIndex_ = index;
    sceneName_ = it->second.name;
    scene_->BeginBuild();
    it->second.builder(*scene_);
    scene_->EndBuild();
}

void Engine::LoadScene(int index) {
    SwitchScene(index);
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(int index) {
    pendingLoad_ = std::make_shared<SceneLoadOperation>();
    pendingLoad_->sceneIndex = index;
    return pendingLoad_;
}

void Engine::UpdateSceneLoad() {
    if (!pendingLoad_) return;
    SceneLoadOperation& op = *pendingLoad_;
    // Progress climbs to 0.9 and waits there for allowSceneActivation. With sceneLoadFrames at 30,
    // 15 updates give about 0.45; a setting of 0 or less counts as 1, which avoids dividing by
    // zero.
    if (op.progress < 0.9f) {
        ++op.frames;
        int needed = std::max(1, config_.sceneLoadFrames);
        op.progress = std::min(0.9f, 0.9f * static_cast<float>(op.frames) / static_cast<float>(needed));
        return;
    }
    if (!op.allowSceneActivation) return;
    // The pending slot is emptied before the switch, so a load requested by the new scene's
    // builder is not wiped afterwards; keep holds the finished operation alive.
    auto keep = pendingLoad_;
    pendingLoad_.reset();
    SwitchScene(keep->sceneIndex);
    keep->progress = 1.0f;
    keep->isDone = true;
}

// By index: a hook may create a system on first use, which grows the list.
void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& fn) {
    for (size_t i = 0; i < systems_.size(); ++i)
        fn(*systems_[i]);
}

void Engine::RunFixedStep() {
    time_.physicsTime += time_.fixedDt;
    time_.inFixedStep = true;
    phase_ = "physics";
    // State is tested again for each component because an earlier hook in the same pass may have
    // disabled it.
    for (Component* c : scene_->Snapshot()) {
        if (c->IsActiveAndEnabled() && c->HasStarted()) c->OnFixedUpdate();
    }
    ForEachSystem([&](EngineSystem& s) { s.OnPhysicsStep(time_.fixedDt); });
    time_.inFixedStep = false;
    ++time_.physicsSteps;
}

void Engine::Frame(double realDt) {
    if (!Running() || background_) return;
    g_current = this;

    phase_ = "scene";
    UpdateSceneLoad();

    phase_ = "time";
    // Negative time counts as 0 and a long stall is cut to maxFrameDt. Only game time is scaled
    // afterwards; realTime is not.
    realDt = std::clamp(realDt, 0.0, time_.maxFrameDt);
    time_.realDt = realDt;
    time_.realTime += realDt;
    time_.frameDt = realDt * time_.timeScale;
    time_.gameTime += time_.frameDt;
    ++time_.frameCount;

    phase_ = "main-thread";
    mainThread_->Drain();

    phase_ = "input";
    ForEachSystem([&](EngineSystem& s) { s.OnInput(); });

    // The step limit covers one full-length frame at time scale 1: (1/3) / 0.02 = 16.67, so 17.
    // The small subtraction keeps rounding noise from adding a step to an exact quotient.
    const int maxSteps = static_cast<int>(std::ceil(time_.maxFrameDt / time_.fixedDt - 1e-9));
    int steps = 0;
    // Steps run until physics is less than one step behind game time. At 60 frames a second the
    // first frame (0.0167) runs none and the second (0.0333) runs one. At time scale 2 a 1/3
    // second frame is owed 33 steps, so the limit applies.
    while (time_.physicsTime + time_.fixedDt <= time_.gameTime + 1e-9) {
        if (steps++ >= maxSteps) {
            time_.physicsTime = time_.gameTime; // drop the backlog rather than spiral
            break;
        }
        RunFixedStep();
    }

    phase_ = "start";
    // Runs after the fixed steps and before updates, since both passes skip components that have
    // not started.
    scene_->RunStarts();

    phase_ = "update";
    for (Component* c : scene_->Snapshot()) {
        if (c->IsActiveAndEnabled() && c->HasStarted()) c->OnUpdate();
    }

    phase_ = "ui";
    ForEachSystem([&](EngineSystem& s) { s.OnUiDispatch(); });

    phase_ = "scheduler";
    scheduler_.RunDue(time_.frameCount);

    phase_ = "navigation";
    ForEachSystem([&](EngineSystem& s) { s.OnNavigation(time_.frameDt); });

    phase_ = "animation";
    ForEachSystem([&](EngineSystem& s) { s.OnAnimation(time_.frameDt); });

    phase_ = "late";
    for (Component* c : scene_->Snapshot()) {
        if (c->IsActiveAndEnabled() && c->HasStarted()) c->OnLateUpdate();
    }
    ForEachSystem([&](EngineSystem& s) { s.OnLateFrame(); });

    phase_ = "cleanup";
    scene_->CollectGarbage();

    phase_ = "store";
    store_->FlushFrame(time_.realTime);

    phase_ = "render";
    ForEachSystem([&](EngineSystem& s) { s.OnRender(); });
    phase_ = "idle";
}

void Engine::StepPhysicsOnly(int steps) {
    if (!Running()) return;
    g_current = this;
    for (int i = 0; i < steps; ++i) {
        // Game time advances with physics time, so the next Frame does not find these steps
        // missing or owed.
        time_.gameTime += time_.fixedDt;
        RunFixedStep();
    }
    phase_ = "idle";
}

void Engine::DeliverLifecycle(const std::function<void(Component&)>& fn) {
    for (Component* c : scene_->Snapshot()) {
        // Unlike the update passes, this also reaches components that have not started yet.
        if (c->IsActiveAndEnabled()) fn(*c);
    }
}

void Engine::EnterBackground() {
    if (!Running() || background_) return;
    g_current = this;
    DeliverLifecycle([](Component& c) { c.OnApplicationFocus(false); });
    DeliverLifecycle([](Component& c) { c.OnApplicationPause(true); });
    // Flushed after both hooks so that what they store is included.
    store_->Flush(true);
    background_ = true;
}

void Engine::ExitBackground() {
    if (!Running() || !background_) return;
    g_current = this;
    // Cleared first, so hooks already see InBackground() as false.
    background_ = false;
    DeliverLifecycle([](Component& c) { c.OnApplicationPause(false); });
    DeliverLifecycle([](Component& c) { c.OnApplicationFocus(true); });
    store_->Flush(false);
}

void Engine::Teardown(bool runHooks) {
    // Raised while objects go away, so code called from there can ask IsTearingDown().
    tearingDown_ = true;
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(); });
    scene_->Unload(true, runHooks);
    scheduler_.Clear();
    pendingLoad_.reset();
    tearingDown_ = false;
}

void Engine::Quit() {
    if (!Running()) return;
    g_current = this;
    DeliverLifecycle([](Component& c) { c.OnApplicationQuit(); });
    // Saves what the quit hooks wrote before teardown begins; the second flush picks up writes
    // made by the teardown hooks.
    store_->Flush(true);
    Teardown(true);
    store_->Flush(true);
    ended_ = true;
}

void Engine::Kill() {
    if (!launched_ || ended_) return;
    // The store is abandoned before teardown, so nothing written while objects are destroyed is
    // kept.
    store_->Abandon();
    Teardown(false);
    ended_ = true;
}

} // namespace engine
