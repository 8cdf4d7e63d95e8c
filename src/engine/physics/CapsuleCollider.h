#pragma once
// A capsule along the object's Y axis. Height is the full length including both caps (at least
// twice the radius); the radius scales with the larger of the X and Z scales, the height with Y.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height) : radius_(radius), height_(height) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);

private:
    btCollisionShape* CreateShape(const Vec3& scale) const override;
    bool ContainsLocal(const Vec3& local, const Vec3& scale) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
};

} // namespace engine
