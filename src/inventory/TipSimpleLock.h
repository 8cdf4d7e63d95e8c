#pragma once
// The level-lock overlay of a slot: covers the slot while it is shown and tells the level that opens
// it when tapped.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TipSimpleLock : public engine::Component {
public:
    int levelUnlock = 0;
    // Shows "LV " + levelUnlock on the overlay.
    engine::Ref<engine::Text> txt_levelUnlock;

    void SetActive(bool on);
    bool IsActive() const;
    // "Unlock At Level " + levelUnlock.
    void OnClick();
};
