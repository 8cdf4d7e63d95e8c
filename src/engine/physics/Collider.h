#pragma once
// A collision shape on a scene object. It moves with the nearest enabled RigidBody on its object or
// a parent; without one it is static (code may still move it, and it follows its transform).
// A trigger takes no part in the simulation: it only reports overlaps, hits rays and overlap queries.
// Shapes read the object's scale when they are built (enable, or a change of size, centre or trigger).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

namespace detail {
struct ColliderState;
}

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);
    // Surface values of a static collider; a body uses its RigidBody's values.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution);

    // Ascending in creation order and fixed for the collider's life; orders callbacks and query results.
    uint64_t Id() const { return InstanceId(); }
    int Layer() const;
    // The body this collider moves with while it is in the world, else null.
    RigidBody* AttachedRigidBody() const;
    bool InWorld() const { return rt_.state != nullptr; }

    // The shape's world pose (object pose with the centre offset).
    Vec3 WorldCenter() const;
    // Inside or on the surface, with the object's current pose and scale.
    bool ContainsPoint(const Vec3& worldPoint) const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    void OnEnable() override;
    void OnDisable() override;
    // Size fields changed: rebuild the shape before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    // In the collider's own frame (centre at the origin), with the scale applied.
    virtual btCollisionShape* CreateShape(const Vec3& scale) const = 0;
    virtual bool ContainsLocal(const Vec3& local, const Vec3& scale) const = 0;
    // Concave shapes cannot be part of a moving body.
    virtual bool StaticOnly() const { return false; }

    // Runtime link to the world; never copied with the component.
    struct Runtime {
        PhysicsWorld* world = nullptr;
        detail::ColliderState* state = nullptr;
        uint64_t serial = 0;
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = delete;
        void Clear() {
            world = nullptr;
            state = nullptr;
            serial = 0;
        }
    };

    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
    Runtime rt_;
};

} // namespace engine
