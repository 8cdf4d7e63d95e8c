/*
 * Turns an ArenaConfig into scene objects and a navigation mesh. Build creates the ground with its
 * collider, lays the stage over it as a mere look and hands back references to the spawn points.
 * BuildNavMesh needs no scene: it works from the configured rectangle alone, so the two calls
 * don't depend on each other.
 */
#include "levels/ArenaBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PlaneCollider.h"

std::vector<engine::Ref<engine::SceneObject>> ArenaBuilder::Build(engine::Scene& scene,
                                                                  const ArenaConfig& arena) {
    // SetMaterials below refers to these two materials by name, so the strings must match.
    engine::Materials::Define("ground", {0.45f, 0.62f, 0.38f, 1.0f});
    engine::Materials::Define("stage", {0.78f, 0.70f, 0.55f, 1.0f});

    engine::SceneObject* ground = scene.CreateObject("Ground");
    ground->SetLayer(arena.groundLayer);
    const ArenaRect& f = arena.floor;
    // The plane is placed by its middle and sized by its full sides: a floor from -20 to 20 and
    // -30 to 30 sits at the origin and measures 40 by 60.
    ground->transform().SetPosition({(f.minX + f.maxX) / 2, 0.0f, (f.minZ + f.maxZ) / 2});
    ground->AddComponent<engine::PlaneCollider>();
    auto* floorLook = ground->AddComponent<engine::MeshRenderer>();
    floorLook->shape = engine::MeshShape::Plane;
    floorLook->size = {f.maxX - f.minX, 1.0f, f.maxZ - f.minZ};
    floorLook->SetMaterials({"ground"});

    // The square the units fight on; only a look, the floor holds them up.
    engine::SceneObject* stage = scene.CreateObject("Stage");
    float side = 2 * arena.stageHalfSize;
    auto* stageLook = stage->AddComponent<engine::MeshRenderer>();
    stageLook->shape = engine::MeshShape::Box;
    stageLook->size = {side, 0.02f, side};
    // The lift is half the thickness of 0.02, which keeps the stage's top just above the floor at
    // height 0.
    stageLook->offset = {0.0f, 0.01f, 0.0f};
    stageLook->SetMaterials({"stage"});

    engine::SceneObject* holder = scene.CreateObject("PosOutsides");
    std::vector<engine::Ref<engine::SceneObject>> points;
    for (size_t i = 0; i < arena.m_PosOutsides.size(); ++i) {
        engine::SceneObject* p = scene.CreateObject("PosOutside_" + std::to_string(i), holder);
        p->transform().SetPosition(arena.m_PosOutsides[i]);
        // The points are appended in index order, so entry i of the result matches entry i of
        // m_PosOutsides.
        points.emplace_back(p);
    }
    return points;
}

std::shared_ptr<engine::NavMesh> ArenaBuilder::BuildNavMesh(const ArenaConfig& arena, std::string* error) {
    engine::NavBuildSettings settings;
    engine::NavRect rect;
    rect.minX = arena.navArea.minX;
    rect.minZ = arena.navArea.minZ;
    rect.maxX = arena.navArea.maxX;
    rect.maxZ = arena.navArea.maxZ;
    // The mesh is built at height 0, the same as the ground plane.
    rect.y = 0.0f;
    return engine::NavMesh::BuildFromFloor(settings, rect, {}, error);
}
