/*
 * Eases a star towards its parent's origin.
 */
#include "inventory/StarCraft.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void StarCraft::OnUpdate() {
    engine::Vec3 p = transform().LocalPosition();
    // The cap stops a frame longer than a third of a second from overshooting.
    float k = std::min(3.0f * engine::Time::DeltaTime(), 1.0f);
    p.x += (0.0f - p.x) * k;
    p.y += (0.0f - p.y) * k;
    p.z = 0.0f;
    transform().SetLocalPosition(p);
}
