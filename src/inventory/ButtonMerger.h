#pragma once
// The craft tab's merge target: it takes drops, and only tells when the dragged item cannot grow.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

class UIUnitDrag;

class ButtonMerger : public engine::PointerHandler {
public:
    engine::Ref<UIUnitDrag> drag;

    void OnDrop(engine::PointerEvent& e) override;
    unsigned HandledEvents() const override { return engine::kPointerDrop; }
};
