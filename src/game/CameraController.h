#pragma once
// The game camera: it stands at the combat pose of the map shown and can glide there from wherever it
// is (MoveToSpawn). The poses come from ConfigManager.camPos: index 0 of an entry is the main-screen
// pose, index 1 the combat pose.
#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/CamPosByMap.h"

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

class CameraController : public Singleton<CameraController> {
public:
    static constexpr int kMainPose = 0;
    static constexpr int kCombatPose = 1;

    engine::Ref<engine::SceneObject> tf; // the camera's object
    bool moveToCombat = false;
    float moveTime = 3.0f;

    void OnUpdate() override;

    void MoveToSpawn() { moveToCombat = true; }
    // The poses of a map: its own entry, or entry 0 for a map without one; null when there are none.
    static const CamPosByMap* PosesOf(int map);
    // Puts the camera on pose `index` of the map at once (false when the map has no such pose).
    bool TakePose(int map, int index);
    bool TakeCombatPose(int map) { return TakePose(map, kCombatPose); }
    void SetSky(const engine::Vec4& color);
    engine::Camera* Cam() const;
    // The map whose poses the glide aims at.
    int map = 0;

private:
    engine::Routine Glide();
};
