/*
 * Cancels the weapon drag on the press itself, without waiting for the release.
 */
#include "inventory/Btn_X2ManaSpeed.h"

#include "inventory/WeaponManager.h"

void Btn_X2ManaSpeed::OnPointerDown(engine::PointerEvent& /*e*/) {
    WeaponManager::Instance()->CancelDrop();
}
