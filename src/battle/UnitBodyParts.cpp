#include "battle/UnitBodyParts.h"

#include "battle/HealthBar.h"
#include "battle/UnitBehavior.h"
#include "engine/core/SceneObject.h"

// The hand-weapon holder and RangeWeapon arrive with the weapons; their calls go in here.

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

UnitHandWeaponController* UnitBodyParts::FindHandWeaponController(engine::SceneObject& /*unit*/) {
    return nullptr;
}

void UnitBodyParts::EnableHandWeapon(UnitHandWeaponController* /*holder*/, int /*weaponType*/,
                                     int /*level*/) {}

void UnitBodyParts::HideHandWeapons(UnitHandWeaponController* /*holder*/) {}

void UnitBodyParts::ThrowHeldWeapon(UnitBehavior& /*thrower*/, const engine::Vec3& /*target*/) {}
