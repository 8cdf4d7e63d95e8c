/*
 * Hands a shot's values to Bullet::SetupBullet; m_TargetTf is a fixed point rather than a
 * transform, so the shot does not follow a moving target.
 */
#pragma once
// What a bullet is fired with.
#include "battle/UnitSide.h"
#include "engine/core/Math.h"

struct BulletInfo {
    float m_Damage = 0;
    engine::Vec3 m_TargetTf{0.0f};
    engine::Vec3 m_OriginPos{0.0f};
    UnitSide m_UnitTargetType = UnitSide::Enemy;

    BulletInfo() = default;
    BulletInfo(float damage, const engine::Vec3& target, const engine::Vec3& origin, UnitSide targetSide)
        : m_Damage(damage), m_TargetTf(target), m_OriginPos(origin), m_UnitTargetType(targetSide) {}
};
