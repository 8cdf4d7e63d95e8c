#pragma once
// A bomb: on landing it arms, warns for two seconds and blows up every enemy in its radius.
#include "weapons/RangeWeapon.h"

namespace engine {
class Animator;
}

class BombWeapon : public RangeWeapon {
public:
    static constexpr double kFuseSeconds = 2.0;
    static constexpr int kInstantKillPercent = 25;
    static constexpr int kBossInstantKillPercent = 3;

    float radiusAttack = 6.0f;
    engine::Animator* animWarning = nullptr;

    void OnCreate() override;
    void ActiveWeapon(bool active) override;
    void ClassifyWeaponBehaviour() override;

    void BombExplode();
    void AttackEnemiesByAOE(const engine::Vec3& location, float radius, float damage);

private:
    engine::Routine Fuse();
};
