/*
 * Connects a component to its owner, scene and scheduler. Timers and routines are forwarded to the
 * engine's Scheduler, found through the owner's scene on each call, with the component passed
 * along as their owner. Without a scene these calls do nothing or return an empty result.
 */
#include "engine/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

// Members not listed here start from their class defaults instead of the source's values.
Component::Component(const Component& o) : Object(o), cloneFn_(o.cloneFn_), enabled_(o.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored in any case, but the scene is told only about a live component that is in
    // it.
    if (owner_ && owner_->GetScene() && !destroyed_) owner_->GetScene()->Refresh(*this);
}

namespace {
// Needs a component with an owner; returns null when that owner is in no scene.
Scheduler* SchedulerOf(const Component& c) {
    Scene* s = c.Owner().GetScene();
    return s ? &s->GetEngine().GetScheduler() : nullptr;
}
} // namespace

void Component::Schedule(double delay, std::function<void()> fn) {
    Schedule(std::string(), delay, std::move(fn));
}

void Component::Schedule(const std::string& name, double delay, std::function<void()> fn) {
    if (destroyed_) return;
    if (Scheduler* s = SchedulerOf(*this)) s->Schedule(*this, name, delay, std::move(fn));
}

void Component::CancelScheduled() {
    if (Scheduler* s = SchedulerOf(*this)) s->CancelAll(*this);
}

void Component::CancelScheduled(const std::string& name) {
    if (Scheduler* s = SchedulerOf(*this)) s->Cancel(*this, name);
}

bool Component::IsScheduled(const std::string& name) const {
    Scheduler* s = SchedulerOf(*this);
    return s && s->IsScheduled(*this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scheduler* s = SchedulerOf(*this);
    // The routine is dropped unstarted, and the caller gets an empty handle.
    if (!s || destroyed_) return {};
    return s->Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& h) {
    if (Scheduler* s = SchedulerOf(*this)) s->Stop(h);
    // Cleared even when no scheduler was found, so the caller's handle never stays set.
    h = {};
}

void Component::StopAllRoutines() {
    if (Scheduler* s = SchedulerOf(*this)) s->StopAll(*this);
}

bool Component::IsRunning(RoutineHandle h) const {
    Scheduler* s = SchedulerOf(*this);
    return s && h && s->IsRunning(h);
}

// typeid(*this) gives the most derived type. The returned view stays valid because names are never
// erased and unordered_map does not move its elements when it grows.
std::string_view Component::TypeName() const {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    std::type_index key(typeid(*this));
    auto it = names.find(key);
    if (it == names.end()) it = names.emplace(key, ShortTypeName(typeid(*this).name())).first;
    return it->second;
}

} // namespace engine
