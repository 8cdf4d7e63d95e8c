#pragma once
// A simulated body made of the colliders on its object and children (those without a nearer body).
// Kinematic bodies follow their transform and push dynamic ones; dynamic bodies fall, collide and
// write their pose back to the transform after every step, and are teleported when code moves the
// transform. The body enters the world on enable and leaves it on disable; it comes back at the
// transform's pose with zero velocity unless a velocity was set while it was out.
// The centre of mass is the object's origin. Velocities are in world space, angular ones in rad/s.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

namespace detail {
struct BodyState;
}

class RigidBody : public Component {
public:
    RigidBody() = default;
    RigidBody(const RigidBody&) = default;
    ~RigidBody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    // A kinematic body reports the velocity last set on it.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    void WakeUp();
    bool IsSleeping() const;

    // The transform's world pose. Setting writes the transform at once (the last write wins); the
    // body jumps there before the next step, without the push a kinematic move would give.
    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);

    // Fractions of velocity lost per second, 0..1.
    float LinearDamping() const { return linearDamping_; }
    float AngularDamping() const { return angularDamping_; }
    void SetDamping(float linear, float angular);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution);

    // Continuous collision: when the body moves more than motionThreshold in one step, a sphere of
    // sweptSphereRadius is swept along the motion and the body stops at the first contact.
    // 0 switches it off. Needed for anything that moves more than its own size per step. Bullet only
    // sweeps convex bodies: a body with one collider at its origin (no centre offset) qualifies, one
    // made of several colliders does not.
    void SetContinuousCollision(float motionThreshold, float sweptSphereRadius);
    float CcdMotionThreshold() const { return ccdThreshold_; }
    float CcdSweptSphereRadius() const { return ccdRadius_; }

    // Locks rotation about world axes (units freeze x and z so they never tip over). Meant for
    // upright bodies: Bullet scales the solver's response per world axis, which a body tilted away
    // from its free axis does not conserve, so it may spin about that axis.
    void SetFreezeRotation(bool x, bool y, bool z);
    bool FreezeRotationX() const { return freezeX_; }
    bool FreezeRotationY() const { return freezeY_; }
    bool FreezeRotationZ() const { return freezeZ_; }

    bool InWorld() const { return rt_.state != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    struct Runtime {
        PhysicsWorld* world = nullptr;
        detail::BodyState* state = nullptr;
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = delete;
        void Clear() {
            world = nullptr;
            state = nullptr;
        }
    };

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
    float ccdThreshold_ = 0.0f;
    float ccdRadius_ = 0.0f;
    bool freezeX_ = false;
    bool freezeY_ = false;
    bool freezeZ_ = false;
    Runtime rt_;
};

} // namespace engine
