/*
 * Turns a radius and the object's scale into a Bullet sphere and a matching containment test, both
 * sized by Scaled; changing the radius reports a shape change.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
float Scaled(float radius, const Vec3& scale) {
    return radius * std::max(scale.x, std::max(scale.y, scale.z));
}
} // namespace

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const Vec3& scale) const {
    // The floor keeps a zero radius from producing a zero-sized Bullet shape.
    return new btSphereShape(std::max(Scaled(radius_, scale), 1e-4f));
}

bool SphereCollider::ContainsLocal(const Vec3& local, const Vec3& scale) const {
    float r = Scaled(radius_, scale);
    return glm::dot(local, local) <= r * r;
}

} // namespace engine
