/*
 * Lands a hand weapon and calls heroes to fetch it. The weapon enters the referee's list before
 * MessToNearestUnit asks any unit to choose one. GetTotalDamage adds the talent value that matches
 * the weapon type.
 */
#include "weapons/HandWeapon.h"

#include <limits>

#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "weapons/WeaponTalents.h"

void HandWeapon::ClassifyWeaponBehaviour() {
    RangeWeapon::ClassifyWeaponBehaviour();
    UnitManager::Instance()->AddHandWeaponToList(this);
    MessToNearestUnit();
}

void HandWeapon::MessToNearestUnit() {
    std::vector<UnitBehavior*> candidates = UnitManager::Instance()->GetAllUnitCanPickWeapon();
    if (candidates.empty()) return;
    // Four candidates are all called; with six, the loop below calls three, and distance matters
    // only there.
    if (static_cast<int>(candidates.size()) <= kCallAll) {
        for (UnitBehavior* u : candidates)
            u->ChooseWeapon();
        return;
    }
    const engine::Vec3 here = tf->Position();
    for (int pass = 0; pass < kCallNearest && !candidates.empty(); ++pass) {
        // The list's size stands for nobody found, as no valid index can equal it.
        size_t pick = candidates.size();
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (!candidates[i]->CheckCanRunToPickWeapon()) continue;
            float d = engine::math::Distance(candidates[i]->tf->Position(), here);
            if (d < best) {
                best = d;
                pick = i;
            }
        }
        // Nobody can come: the first one is asked anyway and declines by its own check.
        if (pick == candidates.size()) pick = 0;
        candidates[pick]->ChooseWeapon();
        // Removed so that the next pass finds the next nearest instead of calling the same unit
        // again.
        candidates.erase(candidates.begin() + static_cast<long>(pick));
    }
}

// The talent value is added, not multiplied, and other weapon types get plain damage.
float HandWeapon::GetTotalDamage() {
    const bool talents = WeaponTalents::TreeActive();
    switch (weaponType) {
    case WeaponType::Smash:
    case WeaponType::Slash:
        return damage + (talents ? WeaponTalents::MeleeEquipmentPercent() : 0.0f);
    case WeaponType::Shoot:
        return damage + (talents ? WeaponTalents::RangeEquipmentPercent() : 0.0f);
    default:
        return damage;
    }
}
