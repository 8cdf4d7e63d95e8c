#pragma once
// The arena the navigation tests walk on, and small helpers to drive agents with the test clock.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/testing/Harness.h"

namespace navtest {

// The game's arena floor: 40 x 60, the fighting stage in the middle.
inline std::shared_ptr<engine::NavMesh> ArenaMesh() {
    static std::shared_ptr<engine::NavMesh> mesh = [] {
        std::string error;
        std::shared_ptr<engine::NavMesh> m =
            engine::NavMesh::BuildFromFloor({}, engine::NavRect{}, {}, &error);
        if (!m) throw std::runtime_error(error);
        return m;
    }();
    return mesh;
}

inline engine::NavigationSystem& Nav(engine::Harness& h) {
    return h.GetEngine().System<engine::NavigationSystem>();
}

inline engine::NavAgent* SpawnAgent(engine::Harness& h, const std::string& name, const engine::Vec3& at,
                                    float stoppingDistance = 0.5f) {
    engine::SceneObject* o = h.GetScene().CreateObject(name);
    o->transform().SetPosition(at);
    auto* agent = o->AddComponent<engine::NavAgent>();
    agent->stoppingDistance = stoppingDistance;
    return agent;
}

inline engine::Vec3 Pos(const engine::NavAgent& a) {
    return a.Owner().transform().Position();
}

} // namespace navtest
