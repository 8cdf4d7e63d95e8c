#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const Vec3& scale) const {
    Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(1e-4f));
    auto* shape = new btBoxShape(btVector3(half.x, half.y, half.z));
    // Bullet keeps the margin inside the box; a thin plate needs a margin thinner than itself.
    float thinnest = std::min(half.x, std::min(half.y, half.z));
    if (shape->getMargin() > thinnest * 0.5f) shape->setMargin(thinnest * 0.5f);
    return shape;
}

bool BoxCollider::ContainsLocal(const Vec3& local, const Vec3& scale) const {
    Vec3 half = size_ * scale * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

} // namespace engine
