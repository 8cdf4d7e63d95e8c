#pragma once
// On the double-mana-speed button (and the pause button): a press aborts a weapon drag in progress.
#include "engine/ui/PointerHandler.h"

class Btn_X2ManaSpeed : public engine::PointerHandler {
public:
    void OnPointerDown(engine::PointerEvent& e) override;
    // Down only: the button's own click still runs its action.
    unsigned HandledEvents() const override { return engine::kPointerDown; }
};
