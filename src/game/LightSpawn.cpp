/*
 * Flies a light to its target frame by frame and has PoolManager spawn the carried hero there.
 * SetTargetLight stores the flight's data and starts Fly, which steers, calls Land once and
 * switches the object off after a short linger. The routine handle is kept so that a relaunch can
 * stop the earlier flight first.
 */
#include "game/LightSpawn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "levels/PoolManager.h"

void LightSpawn::SetTargetLight(const engine::Vec3& initPos, const engine::Vec3& target, int isSpawnCharacter,
                                float speed_, float delay, bool /*randomDirect*/, bool /*sound*/) {
    // A light handed out again while flying (every light busy) is redirected: the old flight ends
    // without landing its hero.
    if (flight_) StopRoutine(flight_);
    v3_Init = initPos;
    v3_Target = target;
    speed = speed_;
    character_ = isSpawnCharacter;
    transform().SetPosition(initPos);
    Owner().SetActive(true);
    flying_ = true;
    flight_ = StartRoutine(Fly(delay));
}

engine::Routine LightSpawn::Fly(float delay) {
    if (delay > 0) co_await engine::Wait(delay);
    float speedMove = 2.0f * engine::Time::DeltaTime();
    if (!rotation.empty()) {
        const int pick = engine::Random::Global().Index(rotation.size());
        transform().SetRotation(engine::math::Euler(rotation[static_cast<size_t>(pick)]));
    }
    double flown = 0;
    while (transform().Position().y > 0.0f && flown < kMaxFlight) {
        const engine::Vec3 to = v3_Target - transform().Position();
        // Tested before Normalize below, so a zero-length direction is never normalized. 0.2 is a
        // squared distance, about 0.45 units.
        if (engine::math::SqrMagnitude(to) < kCloseSqr) break;
        const float dt = engine::Time::DeltaTime();
        const engine::Vec3 up = engine::math::Rotate(transform().Rotation(), engine::math::Up());
        transform().SetPosition(transform().Position() + up * (speed * 3.0f * speedMove));
        const engine::Quat aim =
            engine::math::FromToRotation(engine::math::Up(), engine::math::Normalize(to));
        // The turn factor starts below 0 for its first frames; it never turns the light away.
        const float t = engine::math::Clamp01(speed * (speedMove - 3.0f * dt) * 5.0f);
        // At a steady 60 frames a second and speed 1, t stays 0 for about the first five frames
        // and is near 0.9 after one second, so the path begins straight and then bends to the
        // target.
        transform().SetRotation(engine::math::Slerp(transform().Rotation(), aim, t));
        speedMove += dt / 5.0f;
        flown += dt;
        co_await engine::NextFrame();
    }
    // Reached however the loop ends: at the ground, near the target or out of time. Land snaps to
    // the target, so the hero's place does not depend on which it was.
    Land();
    co_await engine::Wait(kLingerAfterLanding);
    Owner().SetActive(false);
}

void LightSpawn::Land() {
    flying_ = false;
    transform().SetPosition(v3_Target);
    if (character_ < 0) return;
    if (PoolManager* pool = PoolManager::Existing()) pool->SpawnUnitWithInfo(character_, v3_Target, true);
}
