/*
 * Forwards each call to the physics world of the engine that is current at that moment; no world
 * is remembered between calls, so after a change of engine the next call reaches the new one's
 * bodies, layers and gravity.
 */
#include "engine/physics/Physics.h"

namespace engine {

PhysicsWorld& Physics::World() {
    return Engine::Current().System<PhysicsWorld>();
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                                              bool includeTriggers) {
    return World().OverlapSphere(centre, radius, layerMask, includeTriggers);
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    World().SetLayersCollide(a, b, collide);
}

void Physics::SetGravity(const Vec3& gravity) {
    World().SetGravity(gravity);
}

} // namespace engine
