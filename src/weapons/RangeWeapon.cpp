/*
 * Holds what the cast weapons share: the landed flag, the wave-end event, the spawning of carried
 * heroes and the throw. Enabling clears the per-use flags and starts listening, and disabling
 * stops it, so a pooled object can be used again. Landing raises m_Landing through
 * ClassifyWeaponBehaviour, after which a new wave no longer cancels the cast. ThrowWeapon is a
 * separate path whose routine moves the object and hides it at the end.
 */
#include "weapons/RangeWeapon.h"

#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "core/UnitEvent.h"
#include "engine/time/Time.h"
#include "levels/PoolManager.h"
#include "weapons/MathParabola.h"

// Fields are copied by hand: list_Character, tf and the per-use flags keep their defaults, and a
// new configured field must be added here or copies lose it.
RangeWeapon::RangeWeapon(const RangeWeapon& o)
    : engine::Component(o), m_IdThrow(o.m_IdThrow), m_LevelThrow(o.m_LevelThrow), weaponType(o.weaponType),
      manaCast(o.manaCast), level(o.level), damage(o.damage), idCharacter(o.idCharacter),
      numberCharacter(o.numberCharacter), tf_Character(o.tf_Character) {}

void RangeWeapon::OnCreate() {
    tf = &transform();
}

void RangeWeapon::OnEnable() {
    m_Landing = false;
    m_ManaPaid = false;
    StartListenToEvent();
}

void RangeWeapon::OnDisable() {
    StopListenToEvent();
}

void RangeWeapon::StartListenToEvent() {
    EventManager::StartListening(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), this,
                                 &RangeWeapon::CancelWhenSpawnNewWave);
}

void RangeWeapon::StopListenToEvent() {
    EventManager::StopListening(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), this,
                                &RangeWeapon::CancelWhenSpawnNewWave);
}

void RangeWeapon::ActiveWeapon(bool active) {
    Owner().SetActive(active);
}

void RangeWeapon::ClassifyWeaponBehaviour() {
    m_Landing = true;
}

void RangeWeapon::Init() {
    if (weaponType != WeaponType::Character) return;
    list_Character.clear();
    PoolManager* pool = PoolManager::Instance();
    UnitEvent* hub = UnitEvent::Instance();
    for (int i = 0; i < numberCharacter; ++i) {
        // Without a spawn point of its own, a hero appears at the carrier's position.
        engine::Vec3 at = tf->Position();
        if (static_cast<size_t>(i) < tf_Character.size() && tf_Character[i])
            at = tf_Character[i]->transform().Position();
        UnitBehavior* unit = pool->SpawnUnitWithInfo(idCharacter, at, false);
        if (!unit) continue;
        list_Character.push_back(unit);
        unit->Owner().SetParent(&Owner(), true);
        // Carried heroes stay out of the fight until they are set down.
        hub->OnBeginFight.Remove(unit, &UnitBehavior::UnitBeginFight);
    }
}

void RangeWeapon::CancelWhenSpawnNewWave() {
    if (!m_Landing) RemoveProcess();
}

void RangeWeapon::ThrowWeapon(const engine::Transform& start, const engine::Vec3& target) {
    // Placed before the routine starts, because IEThrow takes its direction from the current
    // position.
    tf->SetPositionAndRotation(start.Position(), start.Rotation());
    StartRoutine(IEThrow(target));
}

engine::Routine RangeWeapon::IEThrow(engine::Vec3 target) {
    engine::Vec3 d = tf->Position() - target;
    const engine::Vec3 roll = engine::math::Cross(d, engine::math::Up());
    // Beyond the target, not in front of it: thrown level from x = 0 to x = 10, the normalized d
    // is -1, so fall lies at x = 13.
    engine::Vec3 fall = target - engine::math::Normalize(d) * kThrowFallBack;
    fall.y = 0;
    float step = kThrowSpeed * engine::Time::DeltaTime();
    while (engine::math::SqrMagnitude(d) > 0.1f) {
        // A throw started while the game stands still takes its speed from the first moving frame.
        if (step <= 0) step = kThrowSpeed * engine::Time::DeltaTime();
        // Measured before the move, so the loop may run once more after arrival; MoveTowards stops
        // at the target and cannot overshoot it.
        d = tf->Position() - target;
        tf->Rotate(roll, engine::Space::World);
        tf->SetPosition(engine::math::MoveTowards(tf->Position(), target, step));
        co_await engine::NextFrame();
    }
    const engine::Vec3 bounceStart = tf->Position();
    float t = 0;
    // fall.y is 0, so the arc comes down to the floor at t = 1, about a second after the bounce
    // begins, and this test ends it.
    while (tf->Position().y > 0) {
        t += engine::Time::DeltaTime();
        tf->Rotate(roll, engine::Space::World);
        tf->SetPosition(MathParabola::ThrowByParabola(bounceStart, fall, kThrowBounceHeight, t));
        co_await engine::NextFrame();
    }
    co_await engine::Wait(kThrowHideDelay);
    Owner().SetActive(false);
}

void RangeWeapon::RefreshVersusBar() {
    [[maybe_unused]] float share = UnitManager::Instance()->SetEnemiesPercent();
    // UIManager.SetVersusBarStatus(share) shows it on the HUD's versus bar once the HUD exists.
}
