/*
 * Flies a pooled projectile in a straight line until it touches a unit of its target side or its
 * time runs out. SetupBullet has to store the points before the object is enabled, since OnEnable
 * takes the start and the direction from them. OnUpdate then moves it, and either ending
 * deactivates the object.
 */
#include "weapons/Bullet.h"

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "fx/VFXManager.h"

void Bullet::SetupBullet(const BulletInfo& info) {
    m_Damage = info.m_Damage;
    m_TargetPos = info.m_TargetTf;
    m_OriginPos = info.m_OriginPos;
    m_UnitTargetType = info.m_UnitTargetType;
}

bool Bullet::IsActive() const {
    return Owner().ActiveInHierarchy();
}

void Bullet::OnCreate() {
    tf = &transform();
}

void Bullet::OnEnable() {
    m_AliveTime = 0;
    m_MaxAliveTime = kLifetime;
    tf->SetPosition(m_OriginPos);
    m_Direction = engine::math::Normalize(m_TargetPos - tf->Position());
    // Face the flight, so kunai and notes fly point first.
    if (engine::math::SqrMagnitude(m_Direction) > 0) tf->SetRotation(engine::math::LookRotation(m_Direction));
}

void Bullet::OnUpdate() {
    float dt = engine::Time::DeltaTime();
    m_AliveTime += dt;
    if (m_AliveTime > m_MaxAliveTime) {
        Owner().SetActive(false);
        return;
    }
    // At the default speed of 15 and a lifetime of 3 seconds a bullet covers about 45 units.
    tf->SetPosition(tf->Position() + m_Direction * m_FlySpd * dt);
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    auto* target = other.Owner().GetComponent<UnitBehavior>();
    if (!target || target->unitSide != m_UnitTargetType || !target->unit) return;
    target->unit->TakeDamage(m_Damage);
    Owner().SetActive(false);
    if (VFXManager* vfx = VFXManager::Existing()) vfx->EnableEffect(target->transform().Position());
}
