/*
 * Places the scene camera on a map's configured poses, at once through TakePose or over several
 * frames through Glide. OnUpdate starts the glide while moveToCombat is set, and Glide clears the
 * flag on landing or when it has no pose to aim at. The map last given to TakePose decides the
 * glide's target.
 */
#include "game/CameraController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/time/Time.h"
#include "game/ConfigManager.h"

const CamPosByMap* CameraController::PosesOf(int map) {
    ConfigManager* config = ConfigManager::Instance();
    if (!config || config->camPos.empty()) return nullptr;
    if (map >= 0 && static_cast<size_t>(map) < config->camPos.size())
        return &config->camPos[static_cast<size_t>(map)];
    return &config->camPos[0];
}

engine::Camera* CameraController::Cam() const {
    engine::SceneObject* o = tf.Get();
    return o ? o->GetComponent<engine::Camera>() : nullptr;
}

void CameraController::SetSky(const engine::Vec4& color) {
    if (engine::Camera* cam = Cam()) cam->background = color;
}

bool CameraController::TakePose(int map_, int index) {
    // Stored before the checks, so later glides aim at this map even when false is returned.
    map = map_;
    const CamPosByMap* poses = PosesOf(map);
    engine::SceneObject* o = tf.Get();
    if (!poses || !o || index < 0) return false;
    const auto i = static_cast<size_t>(index);
    if (i >= poses->camPos.size() || i >= poses->camRota.size()) return false;
    o->transform().SetPositionAndRotation(poses->camPos[i], engine::math::Euler(poses->camRota[i]));
    return true;
}

void CameraController::OnUpdate() {
    // A new glide every frame while the flag stands: the first one to finish lands the camera.
    if (moveToCombat) StartRoutine(Glide());
}

engine::Routine CameraController::Glide() {
    const CamPosByMap* poses = PosesOf(map);
    engine::SceneObject* o = tf.Get();
    if (!poses || !o || poses->camPos.size() <= kCombatPose || poses->camRota.size() <= kCombatPose) {
        moveToCombat = false;
        co_return;
    }
    const engine::Vec3 target = poses->camPos[kCombatPose];
    const engine::Quat turn = engine::math::Euler(poses->camRota[kCombatPose]);
    float elapsed = 0;
    // With moveTime zero or less the loop is skipped, which also avoids the division, and the
    // camera lands at once.
    while (elapsed < moveTime) {
        // Fetched again after each wait, because the object may have gone between frames.
        o = tf.Get();
        if (!o) co_return;
        engine::Transform& t = o->transform();
        // Interpolates from the current position, not the starting one, so the factor applies to
        // the distance left: at 1.5 of 3 seconds this step covers half of it. The rotation is
        // final from the first step.
        t.SetPositionAndRotation(engine::math::Lerp(t.Position(), target, elapsed / moveTime), turn);
        elapsed += static_cast<float>(engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
    o = tf.Get();
    if (!o) co_return;
    // The factor stays below 1 inside the loop, so the exact pose is set here.
    o->transform().SetPositionAndRotation(target, turn);
    moveToCombat = false;
}
