/*
 * Builds a Bullet static plane with normal +Y and offset 0, and tests containment against that
 * same plane, ignoring scale.
 */
#include "engine/physics/PlaneCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

btCollisionShape* PlaneCollider::CreateShape(const Vec3& /*scale*/) const {
    return new btStaticPlaneShape(btVector3(0, 1, 0), 0);
}

bool PlaneCollider::ContainsLocal(const Vec3& local, const Vec3& /*scale*/) const {
    return local.y <= 0;
}

} // namespace engine
