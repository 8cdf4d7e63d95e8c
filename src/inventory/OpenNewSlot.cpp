/*
 * Binds the button once, and on a click shows the popup only while WeaponManager still has a row
 * for sale.
 */
#include "inventory/OpenNewSlot.h"

#include "inventory/WeaponManager.h"
#include "ui/BackKey.h"

void OpenNewSlot::OnStart() {
    if (!button || bound_) return;
    bound_ = true;
    button->AddListener([this] { OpenNew5Slot(); });
}

void OpenNewSlot::OpenNew5Slot() {
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm || !wm->CanUnlockRow()) return;
    wm->ActivePopupUnlockSlot(true);
    BackKey::Add(wm->popup_newUnlock.Get());
}
