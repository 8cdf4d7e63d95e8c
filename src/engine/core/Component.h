#pragma once
// A behaviour attached to a scene object. Hooks run only while the object is active in the
// hierarchy; OnCreate once, then OnEnable/OnDisable each time the component becomes or stops
// being enabled-and-active; OnStart once before the first OnUpdate.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Scene;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& transform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabledActive_; }
    bool HasStarted() const { return started_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;

    // Timed calls in game time; they survive deactivation and die with the component.
    void Schedule(double delay, std::function<void()> fn);
    void Schedule(const std::string& name, double delay, std::function<void()> fn);
    void CancelScheduled();
    void CancelScheduled(const std::string& name);
    bool IsScheduled(const std::string& name) const;

    // Refused (empty handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& h);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle h) const;

    // The type's name without namespaces; the execution order is keyed by it.
    virtual std::string_view TypeName() const;

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // After a clone's Refs were remapped; raw pointers to the template's parts can be fixed here.
    virtual void OnCloned(const CloneMap& /*map*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Named animation clip events; return true when handled.
    virtual bool OnAnimationEvent(std::string_view /*name*/) { return false; }

private:
    friend class SceneObject;
    friend class Scene;

    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* owner_ = nullptr;
    CloneFn cloneFn_ = nullptr;
    bool enabled_ = true;
    // Runtime state, reset in copies.
    bool created_ = false;
    bool enabledActive_ = false;
    bool started_ = false;
    bool listed_ = false;
    bool inVector_ = false;
    bool destroyed_ = false;
    int order_ = 0;
    uint64_t seq_ = 0;
};

} // namespace engine
