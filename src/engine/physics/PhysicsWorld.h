#pragma once
// The physics of one engine over Bullet: one discrete dynamics world, single-threaded, stepped once
// per fixed step. Each step pushes transforms moved by code to the simulation, simulates one step of
// dt, writes dynamic bodies back to their transforms and then reports trigger enter and exit.
//
// Determinism: colliders and bodies enter the simulation in creation-id order (additions wait for the
// next step or query), contacts and callbacks are ordered by collider id, and nothing depends on
// addresses or threads, so the same inputs give bit-identical poses.
//
// Triggers: a pair overlaps when the shapes really intersect (an exact contact test every step, not
// a cached bounding-box pair). It reports enter on the first step it overlaps and exit on the first
// step it no longer does; a pair needs at least one trigger, and any kind of collider on the other
// side (static, kinematic or dynamic). Both colliders' objects hear it: every enabled component on the
// lower-id collider's object first, then the other's. A collider that is disabled or deactivated
// loses its contacts without exit callbacks, also in the middle of a delivery, so a receiver hidden
// by one callback gets no further ones in that step.
//
// Layers: a collider uses its object's layer (0..31); a body collides with others by its own
// object's layer. The layer matrix decides which layers collide and trigger; triggers and queries read
// layers every step, solid pairs when two bodies first come close.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class RigidBody;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    // Rays longer than this (or endless) are cut here to keep Bullet's float arithmetic sound.
    static constexpr float kMaxRayLength = 10000.0f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    // Symmetric; all layers collide by default.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // The closest hit along the ray on the layers of layerMask. A collider that contains the origin is
    // never reported; the ray goes on beyond it. A zero direction hits nothing.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool hitTriggers = true);
    // Colliders whose shape intersects the sphere, in ascending collider id.
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                                         bool includeTriggers = true);

    // Brings the simulation up to date with the transforms; steps and queries do this themselves.
    void SyncTransforms();

    size_t BodyCount() const;
    size_t ColliderCount() const;
    // Trigger pairs overlapping after the last step.
    size_t ContactCount() const;

    void OnPhysicsStep(double dt) override;

private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Rebuild(Collider& c);
    void Register(RigidBody& b);
    void Unregister(RigidBody& b);
    void ApplySettings(RigidBody& b);
    void ApplyKinematic(RigidBody& b);
    void ApplyMass(RigidBody& b);
    void SetBodyVelocity(RigidBody& b);
    void WakeUp(RigidBody& b);
    void MarkTeleport(RigidBody& b);
    Vec3 BodyVelocity(const RigidBody& b, bool angular) const;
    bool BodySleeping(const RigidBody& b) const;
    RigidBody* AttachedBody(const Collider& c) const;

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
