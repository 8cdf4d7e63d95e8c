/*
 * Turns an enemy's hit into a pooled bullet aimed at where the target stands at that moment, its
 * type chosen by the subclass.
 */
#include "battle/E_RangedBehaviour.h"

#include "fx/SoundManager.h"
#include "levels/PoolManager.h"
#include "weapons/BULLET_TYPE.h"
#include "weapons/BulletInfo.h"

void E_RangedBehaviour::OnAttackEnter() {
    unitState = State::Attack;
    SetBoolAnim(2);
}

void E_RangedBehaviour::SetStoppingDistance(float range) {
    // A range of 1.5 reaches the base class as 15.
    UnitBehavior::SetStoppingDistance(range * 10);
}

void E_RangedBehaviour::FireBullet() {
    UnitBehavior* target = ReadTarget();
    if (!target) return;
    BulletInfo info(Damage(), target->tf->Position(), tf->Position(), UnitSide::Player);
    if (PoolManager* pool = PoolManager::Existing())
        pool->EnableBullet(static_cast<BULLET_TYPE>(BulletType()), info);
    sound::Play(Fx::Kunai1);
}
