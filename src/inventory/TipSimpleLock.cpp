/*
 * Keeps the overlay's label in step with levelUnlock, which the caller must set before SetActive
 * because the label is written there.
 */
#include "inventory/TipSimpleLock.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "ui/MessNotice.h"

void TipSimpleLock::SetActive(bool on) {
    if (txt_levelUnlock) txt_levelUnlock->text = "LV " + std::to_string(levelUnlock);
    if (Owner().ActiveSelf() != on) Owner().SetActive(on);
}

bool TipSimpleLock::IsActive() const {
    return Owner().ActiveSelf();
}

void TipSimpleLock::OnClick() {
    MessNotice::ShowNotice("Unlock At Level " + std::to_string(levelUnlock));
}
