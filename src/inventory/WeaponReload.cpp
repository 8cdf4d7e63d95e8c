/*
 * Looks up a weapon's configured time by id and sets the cost shade from the mana at hand.
 */
#include "inventory/WeaponReload.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ConfigAssets.h"

void WeaponReload::SetIdWeapon(int id) {
    IdWeapon = id;
    const auto& units = ConfigAssets::Weapons();
    // An id outside the table is still stored, but its time is 0.
    timeReload =
        id >= 0 && static_cast<size_t>(id) < units.size() ? units[static_cast<size_t>(id)].cdTime : 0.0f;
}

void WeaponReload::SetCooldown(float mana, float manaNeeded) {
    if (!image) return;
    engine::SceneObject& shade = image->Owner();
    // At exact equality neither branch runs, so the shade keeps its state.
    if (mana > manaNeeded && active) {
        active = false;
        shade.SetActive(false);
    } else if (mana < manaNeeded && !active) {
        active = true;
        shade.SetActive(true);
    }
    // A free item (cost 0) is never short of mana.
    image->SetFillAmount(manaNeeded > 0 ? 1.0f - mana / manaNeeded : 0.0f);
}
