/*
 * Keeps the body's settings in its own fields and forwards changes to the physics world while
 * rt_.world is set. Enabling registers the body if its object is in a scene; disabling or
 * destruction unregisters it. Out of the world, setters still store their values and velocity
 * getters return the stored fields. Pose calls go through the transform, so they work in either
 * state.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RigidBody::~RigidBody() {
    // Destroyed without hooks (engine teardown): leave the world quietly.
    if (rt_.world) rt_.world->Unregister(*this);
}

void RigidBody::OnEnable() {
    if (Scene* scene = Owner().GetScene()) scene->GetEngine().System<PhysicsWorld>().Register(*this);
}

void RigidBody::OnDisable() {
    if (rt_.world) rt_.world->Unregister(*this);
}

// Negative masses are stored as 0, so SetMass(-2) gives Mass() == 0.
void RigidBody::SetMass(float mass) {
    mass_ = std::max(mass, 0.0f);
    if (rt_.world) rt_.world->ApplyMass(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (rt_.world) rt_.world->ApplyKinematic(*this);
}

void RigidBody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (rt_.world) rt_.world->ApplySettings(*this);
}

Vec3 RigidBody::Velocity() const {
    return rt_.world ? rt_.world->BodyVelocity(*this, false) : velocity_;
}

// SetBodyVelocity receives only the component, which carries both velocities. The spin is
// therefore read back from the simulation first; otherwise angularVelocity_ could still hold an
// old value from before the body was last simulated.
void RigidBody::SetVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    if (rt_.world) {
        angularVelocity_ = rt_.world->BodyVelocity(*this, true);
        rt_.world->SetBodyVelocity(*this);
    }
}

Vec3 RigidBody::AngularVelocity() const {
    return rt_.world ? rt_.world->BodyVelocity(*this, true) : angularVelocity_;
}

// Mirror of SetVelocity: the current linear velocity is fetched before both are handed over, so
// changing the spin does not bring back an outdated velocity_.
void RigidBody::SetAngularVelocity(const Vec3& radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (rt_.world) {
        velocity_ = rt_.world->BodyVelocity(*this, false);
        rt_.world->SetBodyVelocity(*this);
    }
}

void RigidBody::WakeUp() {
    if (rt_.world) rt_.world->WakeUp(*this);
}

// A body outside the world counts as awake.
bool RigidBody::IsSleeping() const {
    return rt_.world && rt_.world->BodySleeping(*this);
}

Vec3 RigidBody::Position() const {
    return transform().Position();
}
Quat RigidBody::Rotation() const {
    return transform().Rotation();
}

// The transform is written first, then the move is marked as a teleport, so the world can tell it
// from an ordinary transform change.
void RigidBody::SetPosition(const Vec3& position) {
    transform().SetPosition(position);
    if (rt_.world) rt_.world->MarkTeleport(*this);
}

void RigidBody::SetRotation(const Quat& rotation) {
    transform().SetRotation(rotation);
    if (rt_.world) rt_.world->MarkTeleport(*this);
}

void RigidBody::SetDamping(float linear, float angular) {
    linearDamping_ = std::clamp(linear, 0.0f, 1.0f);
    angularDamping_ = std::clamp(angular, 0.0f, 1.0f);
    if (rt_.world) rt_.world->ApplySettings(*this);
}

void RigidBody::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    if (rt_.world) rt_.world->ApplySettings(*this);
}

void RigidBody::SetRestitution(float restitution) {
    restitution_ = std::clamp(restitution, 0.0f, 1.0f);
    if (rt_.world) rt_.world->ApplySettings(*this);
}

void RigidBody::SetContinuousCollision(float motionThreshold, float sweptSphereRadius) {
    ccdThreshold_ = std::max(motionThreshold, 0.0f);
    ccdRadius_ = std::max(sweptSphereRadius, 0.0f);
    if (rt_.world) rt_.world->ApplySettings(*this);
}

void RigidBody::SetFreezeRotation(bool x, bool y, bool z) {
    freezeX_ = x;
    freezeY_ = y;
    freezeZ_ = z;
    if (rt_.world) rt_.world->ApplySettings(*this);
}

} // namespace engine
