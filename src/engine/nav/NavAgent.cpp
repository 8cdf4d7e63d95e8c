/*
 * Forwards an agent's requests to the navigation system it registered with on enable, and falls
 * back to simple answers while it has none. system_ tells whether the agent is registered, and
 * crowdIndex_ whether it also holds a place in the crowd, so a registered agent can still be off
 * the mesh.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/Log.h"

namespace engine {

// Copies the tuning and the stopped flag alone. A clone that shared system_ and crowdIndex_ would
// act on the source's crowd slot, so it starts unregistered until its own OnEnable.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other), speed(other.speed), acceleration(other.acceleration), radius(other.radius),
      height(other.height), stoppingDistance(other.stoppingDistance), stopped_(other.stopped_) {}

NavAgent::~NavAgent() {
    // Objects destroyed without hooks (engine teardown) never saw OnDisable.
    if (system_) system_->Unregister(*this);
}

void NavAgent::ClearRuntime() {
    crowdIndex_ = -1;
    hasDestination_ = false;
    moving_ = false;
    loggedIgnored_ = false;
    pushing_ = false;
    standing_ = false;
    stalledTime_ = freeTime_ = 0;
    appliedSpeed_ = appliedAcceleration_ = appliedRadius_ = appliedHeight_ = -1;
}

void NavAgent::OnEnable() {
    Scene* scene = Owner().GetScene();
    if (!scene) return;
    scene->GetEngine().System<NavigationSystem>().Register(*this);
}

void NavAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

// The anchor is taken at the moment of stopping because HoldStopped returns the agent there after
// crowd updates. Resuming needs no call: Halt cleared moving_, so the next Steer requests the kept
// destination again.
void NavAgent::SetStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    if (stopped && system_ && crowdIndex_ >= 0) {
        system_->Halt(*this);
        anchor_ = system_->CrowdPosition(*this);
    }
}

bool NavAgent::SetDestination(const Vec3& point) {
    if (!system_) {
        if (!loggedIgnored_)
            Log::Debug("NavAgent '" + Owner().Name() + "': destination ignored: the agent is disabled");
        loggedIgnored_ = true;
        return false;
    }
    return system_->SetDestination(*this, point);
}

Vec3 NavAgent::Destination() const {
    if (hasDestination_) return target_;
    return Owner().transform().Position();
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    if (system_ && moving_) system_->Halt(*this);
}

float NavAgent::RemainingDistance() const {
    return system_ ? system_->RemainingDistance(*this) : 0.0f;
}

Vec3 NavAgent::Velocity() const {
    return system_ ? system_->Velocity(*this) : Vec3{0.0f};
}

bool NavAgent::Warp(const Vec3& point) {
    if (!system_) {
        transform().SetPosition(point);
        return false;
    }
    return system_->Warp(*this, point);
}

bool NavAgent::HasPath() const {
    return system_ && system_->HasPath(*this);
}

} // namespace engine
