/*
 * Turns radius, height and scale into a Bullet capsule and a matching point test, both through
 * Scaled so that they agree on the size.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
struct Dims {
    float radius;
    float halfSegment; // centre to the centre of a cap
};
Dims Scaled(float radius, float height, const Vec3& scale) {
    float r = std::max(radius * std::max(scale.x, scale.z), 1e-4f);
    // Never shorter than its two caps: radius 0.5 and height 2 at scale (2, 1, 1) give r = 1 and
    // halfSegment 0, a sphere.
    float h = std::max(height * scale.y, 2 * r);
    return {r, h * 0.5f - r};
}
} // namespace

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(const Vec3& scale) const {
    Dims d = Scaled(radius_, height_, scale);
    // Bullet expects the distance between cap centres, not the full height.
    return new btCapsuleShape(d.radius, 2 * d.halfSegment);
}

bool CapsuleCollider::ContainsLocal(const Vec3& local, const Vec3& scale) const {
    Dims d = Scaled(radius_, height_, scale);
    Vec3 onAxis(0.0f, std::clamp(local.y, -d.halfSegment, d.halfSegment), 0.0f);
    Vec3 off = local - onAxis;
    return glm::dot(off, off) <= d.radius * d.radius;
}

} // namespace engine
