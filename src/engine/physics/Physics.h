#pragma once
// Queries and settings of the current engine's physics world (Engine::Current(), which must exist),
// for code that has no engine at hand.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;

    static PhysicsWorld& World();
    static uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit, bool hitTriggers = true);
    static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                                                bool includeTriggers = true);
    static void SetLayersCollide(int a, int b, bool collide);
    static void SetGravity(const Vec3& gravity);
};

} // namespace engine
