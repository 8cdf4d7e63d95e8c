#pragma once
// Puts the arena of the game scene together: the floor units stand on and rays aim at, the stage, the
// spawn points outside it, and the navigation mesh over the fighting area.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "levels/ArenaConfig.h"

namespace engine {
class NavMesh;
class Scene;
class SceneObject;
} // namespace engine

class ArenaBuilder {
public:
    // Creates "Ground", "Stage" and the spawn points (children of "PosOutsides"); returns the points in
    // the configured order, for PoolManager::m_PosOutsides.
    static std::vector<engine::Ref<engine::SceneObject>> Build(engine::Scene& scene,
                                                               const ArenaConfig& arena);
    // Null with *error set when Recast cannot build it.
    static std::shared_ptr<engine::NavMesh> BuildNavMesh(const ArenaConfig& arena, std::string* error);
};
