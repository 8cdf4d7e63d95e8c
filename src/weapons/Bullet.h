#pragma once
// A straight-flying pooled projectile. It passes through everything but units of its target side and
// hides itself on the first of those it touches, or when its lifetime is over.
#include "battle/UnitSide.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "weapons/BulletInfo.h"

namespace engine {
class Transform;
}

class Bullet : public engine::Component {
public:
    static constexpr float kLifetime = 3.0f;

    engine::Transform* tf = nullptr;
    float m_Damage = 0;
    UnitSide m_UnitTargetType = UnitSide::Enemy;
    float m_AliveTime = 0;
    float m_MaxAliveTime = 4.0f;
    float m_FlySpd = 15.0f;
    engine::Vec3 m_TargetPos{0.0f};
    engine::Vec3 m_OriginPos{0.0f};
    engine::Vec3 m_Direction{0.0f};

    void SetupBullet(const BulletInfo& info);
    bool IsActive() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
