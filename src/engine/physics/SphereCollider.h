#pragma once
// A sphere around the collider's centre; scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    btCollisionShape* CreateShape(const Vec3& scale) const override;
    bool ContainsLocal(const Vec3& local, const Vec3& scale) const override;

    float radius_ = 0.5f;
};

} // namespace engine
