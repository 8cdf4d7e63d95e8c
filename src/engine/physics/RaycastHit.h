#pragma once
// The closest hit of a ray cast.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

} // namespace engine
