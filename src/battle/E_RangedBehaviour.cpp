#include "battle/E_RangedBehaviour.h"

void E_RangedBehaviour::OnAttackEnter() {
    unitState = State::Attack;
    SetBoolAnim(2);
}

void E_RangedBehaviour::SetStoppingDistance(float range) {
    UnitBehavior::SetStoppingDistance(range * 10);
}

void E_RangedBehaviour::FireBullet() {
    UnitBehavior* target = ReadTarget();
    if (!target) return;
    // PoolManager.EnableBullet(BulletType(), BulletInfo(damage, target position, own position,
    // UnitSide::Player)) and SoundManager's Kunai1 go here once bullets and sound exist.
}
