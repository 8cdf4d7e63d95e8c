#pragma once
// The buy-row control of the inventory grid: opens the confirmation popup for the next row of five.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class OpenNewSlot : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void OpenNew5Slot();
    void OnStart() override;

private:
    bool bound_ = false;
};
