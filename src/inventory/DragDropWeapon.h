#pragma once
// The battle drag: the real weapon object of a cast hovers over the arena under the finger, and on
// release it drops along an arc (a hero carrier falls straight) onto the ground point under the finger.
// One scene-wide instance, reached through WeaponManager.dropWeapon. Multi-touch is off while it exists,
// so exactly one pointer drives it.
#include <cstdint>

#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "weapons/WeaponType.h"

class RangeWeapon;

class DragDropWeapon : public Singleton<DragDropWeapon> {
public:
    static constexpr float kCharacterFallStep = 1.0f;
    static constexpr float kCharacterLandHeight = 0.08333331f;
    static constexpr float kArcHeight = 4.0f;
    static constexpr float kLandHeight = 0.2f;
    static constexpr float kSpinSpeed = 400.0f;
    static constexpr int kTumblePatterns = 7;

    uint32_t LAYER_GROUND = 0;
    uint32_t LAYER_CANCEL = 0;
    engine::Transform* weaponDrop = nullptr;
    engine::Vec3 v3_CameraMain{0.0f};
    bool drag = false;
    engine::Vec3 v3_InitPoint{0.0f};
    engine::Vec3 v3_TargetPoint{0.0f};
    float high = 3.0f;
    WeaponType weaponType = WeaponType::Smash;
    engine::Ref<engine::SceneObject> g_lineLimit;

    // False when the pool has no free copy of the weapon: then nothing is shown.
    bool InitWeaponGamePlay(int id, int level);
    void DropWeaponGamePlay();
    bool Cancel() const;
    void DeactiveWeapon();
    void CancelDropWeapon();
    // The hover point under the pointer; (0, 0, 0) when the ray misses the floor.
    engine::Vec3 WeaponPoint();

    // The drop routine, run on the cast's weapon object.
    static engine::Routine DropWeapon(RangeWeapon* weapon, engine::Vec3 init, engine::Vec3 begin,
                                      engine::Vec3 end);
    static void RotateWeaponWhenThrow(engine::Transform& tf, int r, float spin);
    // Landing: the weapon classifies itself.
    static void ActiveWeapon(engine::Transform& tf);

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    RangeWeapon* DroppedWeapon() const;
    static void ShowLimit(engine::SceneObject* limit, bool show);
    bool cameraRecorded_ = false;
};
