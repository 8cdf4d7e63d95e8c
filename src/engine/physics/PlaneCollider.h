#pragma once
// An endless floor: the plane through the collider's centre facing the object's +Y. Everything below
// it counts as inside. Always static, even under a RigidBody.
#include "engine/physics/Collider.h"

namespace engine {

class PlaneCollider : public Collider {
public:
    PlaneCollider() = default;

private:
    btCollisionShape* CreateShape(const Vec3& scale) const override;
    bool ContainsLocal(const Vec3& local, const Vec3& scale) const override;
    bool StaticOnly() const override { return true; }
};

} // namespace engine
