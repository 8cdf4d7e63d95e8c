/*
 * Arms a landed bomb, waits out its fuse and then hurts the enemies inside a sphere around it.
 * Landing lists the bomb with UnitManager and starts both the warning animation and the fuse
 * routine, which ends in BombExplode. That deals the damage through AttackEnemiesByAOE, then
 * unlists and deactivates the bomb. Enemies other than bosses are also knocked back or sent
 * flying, depending on the health they have left.
 */
#include "weapons/BombWeapon.h"

#include <algorithm>

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "battle/states/FlyAway.h"
#include "battle/states/KnockBack.h"
#include "core/RandomHelper.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "fx/SoundManager.h"
#include "fx/VFXManager.h"
#include "game/GameManager.h"
#include "weapons/WeaponTalents.h"

void BombWeapon::OnCreate() {
    RangeWeapon::OnCreate();
    animWarning = GetComponent<engine::Animator>();
}

void BombWeapon::ActiveWeapon(bool active) {
    RangeWeapon::ActiveWeapon(active);
    if (VFXManager* vfx = VFXManager::Existing()) vfx->EnableExplodeEffect(tf->Position());
}

void BombWeapon::ClassifyWeaponBehaviour() {
    RangeWeapon::ClassifyWeaponBehaviour();
    UnitManager::Instance()->AddBombWeaponToList(this);
    if (animWarning) animWarning->SetTrigger("warning");
    // A routine, not a timed call: a bomb the referee clears before it blows must never blow later.
    StartRoutine(Fuse());
}

engine::Routine BombWeapon::Fuse() {
    co_await engine::Wait(kFuseSeconds);
    BombExplode();
}

void BombWeapon::BombExplode() {
    if (!GameManager::Instance()->gameStart) return;
    const engine::Vec3 at = tf->Position();
    // The damage comes before the removal because AttackEnemiesByAOE looks up this bomb's index in
    // the referee's list.
    AttackEnemiesByAOE(at, radiusAttack, damage);
    UnitManager::Instance()->RemoveBombWeaponFromList(this);
    if (VFXManager* vfx = VFXManager::Existing()) vfx->EnableEffect(at);
    ActiveWeapon(false);
    sound::Play(Fx::BomExplore);
}

void BombWeapon::AttackEnemiesByAOE(const engine::Vec3& location, float radius, float dmg) {
    UnitManager* referee = UnitManager::Instance();
    const auto& bombs = referee->atvBombWeapon;
    const int bombIndex = static_cast<int>(std::find(bombs.begin(), bombs.end(), this) - bombs.begin());
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(location, radius, engine::Physics::kAllLayers)) {
        auto* victim = c->Owner().GetComponent<Unit>();
        if (!victim) continue;
        UnitBehavior* behaviour = victim->unitBehavior;
        if (!behaviour || !behaviour->onStage) break;
        // Set before the side check, so the index is not limited to enemies.
        behaviour->randomBomb = bombIndex;
        const WeaponTalentValue boom =
            WeaponTalents::TreeActive() ? WeaponTalents::Boom() : WeaponTalentValue{};
        if (behaviour->unitSide != UnitSide::Enemy) continue;
        const int killPercent = behaviour->boss ? kBossInstantKillPercent : kInstantKillPercent;
        // The hit is a share of current health: with health 200, dmg 0.5 and percent 0.1 it is 200
        // * 0.55 = 110.
        float hurt = victim->health * (dmg + dmg * boom.percent);
        // The talent's unit adds to the base chance: a unit of 5 gives 30 for a normal enemy and 8
        // for a boss. Success replaces the share with all remaining health.
        if (RandomHelper::Random2Probability(boom.unit + static_cast<float>(killPercent)))
            hurt = victim->health;
        victim->TakeDamage(hurt);
        if (behaviour->boss) continue;
        behaviour->enemyKnockPos = location;
        if (victim->health > 0) {
            behaviour->SetUnitState(KnockBack::Instance());
        } else {
            behaviour->SetUnitState(FlyAway::Instance());
        }
    }
}
