/*
 * Swaps the arena's environment and applies its look. LoadMap keeps the instantiated template in
 * curMap, and the MapEnvi component hands its colours to the materials and the camera when it is
 * enabled.
 */
#include "game/MapEnviManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Log.h"
#include "game/CameraController.h"

void MapEnvi::OnEnable() {
    // The arena's floor and stage are drawn with these materials.
    engine::Materials::Define("ground", groundColor);
    engine::Materials::Define("stage", stageColor);
    if (CameraController* cam = CameraController::Instance()) cam->SetSky(skyColor);
}

int MapEnviManager::Shown() const {
    engine::SceneObject* shown = curMap.Get();
    if (!shown) return -1;
    const MapEnvi* envi = shown->GetComponent<MapEnvi>();
    return envi ? envi->m_MapEnvi : -1;
}

void MapEnviManager::LoadMap(int map) {
    if (engine::SceneObject* shown = curMap.Get()) {
        const MapEnvi* envi = shown->GetComponent<MapEnvi>();
        // Returning here also leaves the camera pose as it is.
        if (envi && envi->m_MapEnvi == map) return;
        engine::Engine::Current().GetScene().DestroyObject(*shown);
        curMap = nullptr;
    }
    const engine::SceneObject* source = engine::Templates::Load(TemplatePath(map));
    // curMap is empty at this point, so Shown gives -1 and a later LoadMap tries again.
    if (!source) {
        engine::Log::Warning("no environment template " + TemplatePath(map));
        return;
    }
    curMap = engine::Engine::Current().GetScene().Instantiate(*source);
    if (CameraController* cam = CameraController::Instance()) cam->TakeCombatPose(map);
}
