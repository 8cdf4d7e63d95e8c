/*
 * Checks the level of a dropped item, taking the wired drag first and otherwise the one
 * WeaponManager holds. It merges nothing; without an item it stays silent.
 */
#include "inventory/ButtonMerger.h"

#include "inventory/UIUnitDrag.h"
#include "inventory/WeaponManager.h"
#include "ui/MessNotice.h"

void ButtonMerger::OnDrop(engine::PointerEvent& /*e*/) {
    UIUnitDrag* d = drag.Get();
    if (!d) {
        if (WeaponManager* wm = WeaponManager::Instance()) d = wm->uiUnitDrag.Get();
    }
    if (d && d->GetLevel() > WeaponManager::MAX_LEVEL_WEAPON - 1) MessNotice::ShowNotice("Max Level");
}
