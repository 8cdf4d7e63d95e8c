/*
 * Passes a unit's requests on to its health bar, its held weapon models and the weapon pool, and
 * keeps no state of its own. The bar and holder functions that return nothing test their pointer
 * first, so a unit without that part can still call them. A throw starts from the thrower's own
 * fields and goes through the pool to the copy's RangeWeapon.
 */
#include "battle/UnitBodyParts.h"

#include "battle/HealthBar.h"
#include "battle/UnitBehavior.h"
#include "engine/core/SceneObject.h"
#include "levels/PoolManager.h"
#include "weapons/RangeWeapon.h"
#include "weapons/UnitHandWeaponController.h"

void UnitBodyParts::ShowHealthBar(HealthBar* bar, bool show) {
    if (bar) bar->SetActive(show);
}

void UnitBodyParts::FillHealthBar(HealthBar* bar, float health) {
    if (!bar) return;
    bar->SetInitHealth(health);
    bar->SetHealthBarSize(health);
}

HealthBar* UnitBodyParts::Remap(const engine::CloneMap& map, HealthBar* bar) {
    return map.Remap(bar);
}

UnitHandWeaponController* UnitBodyParts::FindHandWeaponController(engine::SceneObject& unit) {
    return unit.GetComponentInChildren<UnitHandWeaponController>(true);
}

void UnitBodyParts::EnableHandWeapon(UnitHandWeaponController* holder, int weaponType, int level) {
    if (holder) holder->EnableWeapon(static_cast<WeaponType>(weaponType), level);
}

void UnitBodyParts::HideHandWeapons(UnitHandWeaponController* holder) {
    if (!holder) return;
    holder->DisableAllShootandSlashWeapon();
    holder->DisableAllSmashWeapon();
}

void UnitBodyParts::SetWeaponListToRightHand(UnitHandWeaponController* holder, int modelIndex) {
    if (holder) holder->SetWeaponListToRightHand(modelIndex);
}

// m_IdThrow and m_LevelThrow are read during the call, so they must be set beforehand. No pool or
// no copy ends the throw quietly.
void UnitBodyParts::ThrowHeldWeapon(UnitBehavior& thrower, const engine::Vec3& target) {
    engine::Transform& own = thrower.Owner().transform();
    PoolManager* pool = PoolManager::Existing();
    if (!pool) return;
    engine::Transform* copy = pool->GetRangeWeapon(thrower.m_IdThrow, thrower.m_LevelThrow, own.Position(),
                                                   engine::math::Identity());
    if (!copy) return;
    if (auto* weapon = copy->Owner().GetComponent<RangeWeapon>()) weapon->ThrowWeapon(own, target);
}
