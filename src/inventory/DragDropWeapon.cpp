/*
 * Turns the pointer position into a hover point and a ground target, and moves one pooled weapon
 * between them. InitWeaponGamePlay takes the weapon and starts the drag, OnUpdate keeps it under
 * the pointer, and DropWeaponGamePlay hands it to a coroutine that runs on the weapon itself.
 * WeaponPoint also refreshes v3_TargetPoint, so it has to run before the target is read. Both ways
 * of landing end in ActiveWeapon.
 */
#include "inventory/DragDropWeapon.h"

#include <limits>

#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "levels/PoolManager.h"
#include "weapons/MathParabola.h"
#include "weapons/RangeWeapon.h"

namespace {

// Casts through the live main camera with no distance limit; the mask decides whether the floor or
// the cancel zone is tested. Without a main camera it counts as a miss.
bool PointerRay(uint32_t mask, engine::RaycastHit& hit) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    engine::Resolution r = engine::Screen::Size();
    engine::Vec2 size(static_cast<float>(r.width), static_cast<float>(r.height));
    engine::Ray ray = cam->ScreenPointToRay(engine::Input::Get().PointerPosition(), size);
    return engine::Physics::Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), mask,
                                    hit);
}

} // namespace

void DragDropWeapon::OnCreate() {
    engine::Input::Get().SetMultiTouch(false);
}

void DragDropWeapon::OnStart() {
    if (engine::Camera* cam = engine::Camera::Main()) {
        // WeaponPoint projects from this recorded position; until it is recorded, the camera's
        // current position is used instead.
        v3_CameraMain = cam->transform().Position();
        cameraRecorded_ = true;
    }
}

void DragDropWeapon::OnEnable() {
    EventManager::StartListening(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), this,
                                 &DragDropWeapon::CancelDropWeapon);
}

void DragDropWeapon::OnDisable() {
    EventManager::StopListening(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), this,
                                &DragDropWeapon::CancelDropWeapon);
}

void DragDropWeapon::OnUpdate() {
    if (drag && weaponDrop) weaponDrop->SetPosition(WeaponPoint());
}

RangeWeapon* DragDropWeapon::DroppedWeapon() const {
    return weaponDrop ? weaponDrop->Owner().GetComponent<RangeWeapon>() : nullptr;
}

void DragDropWeapon::ShowLimit(engine::SceneObject* limit, bool show) {
    if (limit) limit->SetActive(show);
}

engine::Vec3 DragDropWeapon::WeaponPoint() {
    engine::RaycastHit hit;
    // On a miss v3_TargetPoint keeps the last floor point that was hit.
    if (!PointerRay(LAYER_GROUND, hit)) return engine::Vec3(0.0f);
    const engine::Vec3 p = hit.point;
    v3_TargetPoint = p;
    engine::Vec3 cam = v3_CameraMain;
    if (!cameraRecorded_) {
        if (engine::Camera* c = engine::Camera::Main()) cam = c->transform().Position();
    }
    // A floor at the camera's own height gives no line to follow: hover straight above the point.
    if (p.y == cam.y) return {p.x, high, p.z};
    // Follows the line from camera to floor point up to the hover height, so the weapon appears
    // under the finger. With the camera at (0, 10, -5), the floor point (4, 0, 6) and high = 3, k
    // is 0.7 and the result is (2.8, 3, 2.7).
    const float k = (high - cam.y) / (p.y - cam.y);
    return {cam.x + (p.x - cam.x) * k, high, cam.z + (p.z - cam.z) * k};
}

bool DragDropWeapon::InitWeaponGamePlay(int id, int level) {
    v3_InitPoint = WeaponPoint();
    engine::Transform* t =
        PoolManager::Instance()->GetRangeWeapon(id, level, v3_InitPoint, engine::math::Identity());
    // A failed request returns before weaponDrop and drag are touched, so no drag starts.
    if (!t) return false;
    weaponDrop = t;
    RangeWeapon* weapon = DroppedWeapon();
    if (weapon) {
        weapon->Init();
        weapon->m_IdThrow = id;
        weapon->m_LevelThrow = level;
        weaponType = weapon->weaponType;
    }
    drag = true;
    ShowLimit(g_lineLimit.Get(), true);
    return true;
}

void DragDropWeapon::DropWeaponGamePlay() {
    RangeWeapon* weapon = DroppedWeapon();
    if (weapon) {
        // This call must come before v3_TargetPoint is passed on: it updates the target to the
        // release position.
        const engine::Vec3 begin = WeaponPoint();
        weapon->m_ManaPaid = true;
        weapon->StartRoutine(DropWeapon(weapon, v3_InitPoint, begin, v3_TargetPoint));
    }
    drag = false;
    ShowLimit(g_lineLimit.Get(), false);
}

bool DragDropWeapon::Cancel() const {
    engine::RaycastHit hit;
    return PointerRay(LAYER_CANCEL, hit);
}

void DragDropWeapon::DeactiveWeapon() {
    ShowLimit(g_lineLimit.Get(), false);
    RangeWeapon* weapon = DroppedWeapon();
    if (!weapon) return;
    // weaponDrop stays set after a cast: a weapon that has landed belongs to the field now.
    if (weapon->m_Landing) return;
    weapon->ClearCharacter();
    weaponDrop->Owner().SetActive(false);
}

void DragDropWeapon::CancelDropWeapon() {
    ShowLimit(g_lineLimit.Get(), false);
    if (RangeWeapon* weapon = DroppedWeapon()) weapon->CancelWhenSpawnNewWave();
}

// The points are taken by value because the coroutine goes on over later frames, when the drag's
// own fields may already belong to another cast.
engine::Routine DragDropWeapon::DropWeapon(RangeWeapon* weapon, engine::Vec3 /*init*/, engine::Vec3 begin,
                                           engine::Vec3 end) {
    engine::Transform& tf = weapon->transform();
    if (weapon->weaponType == WeaponType::Character) {
        // One unit a frame whatever the frame time: the carrier drops like a stone.
        while (tf.Position().y > 1.0f) {
            // From a hover height of 3 the carrier goes to 2, then 1, and is then set on its
            // landing height.
            tf.Translate({0.0f, -kCharacterFallStep, 0.0f}, engine::Space::World);
            co_await engine::NextFrame();
        }
        engine::Vec3 p = tf.Position();
        tf.SetPosition({p.x, kCharacterLandHeight, p.z});
        ActiveWeapon(tf);
        co_return;
    }
    float t = 0;
    // Picked once before the loop, so one throw keeps the same tumble until it lands.
    const int r = engine::Random::Global().Range(0, kTumblePatterns);
    while (tf.Position().y > kLandHeight) {
        const float dt = engine::Time::DeltaTime();
        t += dt;
        tf.SetPosition(MathParabola::ThrowByParabola(begin, end, kArcHeight, t));
        RotateWeaponWhenThrow(tf, r, kSpinSpeed);
        const engine::Quat q = tf.Rotation();
        if (q.x != 0.0f) {
            tf.SetRotation(engine::math::Nlerp(q, engine::math::Euler(0.0f, q.y, q.z), dt));
        }
        co_await engine::NextFrame();
    }
    engine::Vec3 p = tf.Position();
    // The last step can overshoot: a weapon that ends at 0.05 is lifted to 0.2 before it is
    // activated.
    if (p.y < kLandHeight) tf.SetPosition({p.x, kLandHeight, p.z});
    ActiveWeapon(tf);
}

void DragDropWeapon::RotateWeaponWhenThrow(engine::Transform& tf, int r, float spin) {
    // Scaling by frame time keeps the spin speed independent of the frame rate: a 0.02 s frame at
    // spin 400 turns by 8.
    const float a = spin * engine::Time::DeltaTime();
    const engine::Vec3 up(0, a, 0), right(a, 0, 0), forward(0, 0, a);
    switch (r) {
    case 0:
        tf.Rotate(up);
        break;
    case 1:
    case 3:
        tf.Rotate(up);
        tf.Rotate(right);
        break;
    case 2:
        tf.Rotate(forward);
        break;
    case 4:
        tf.Rotate(right);
        tf.Rotate(forward);
        break;
    case 5:
        tf.Rotate(forward);
        tf.Rotate(up);
        break;
    default:
        tf.Rotate(up);
        tf.Rotate(right);
        tf.Rotate(forward);
        break;
    }
}

void DragDropWeapon::ActiveWeapon(engine::Transform& tf) {
    if (auto* weapon = tf.Owner().GetComponent<RangeWeapon>()) weapon->ClassifyWeaponBehaviour();
}
