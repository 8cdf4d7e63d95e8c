#pragma once
// A page of a paged panel: when the page marker (a trigger named "BoxIndex") reaches it, its dot shows.
#include "engine/core/Component.h"
#include "engine/ui/UiTrigger.h"

class BoxIndexDot : public engine::Component, public engine::UiTriggerReceiver {
public:
    int index = 0;

    void OnUiTriggerEnter(engine::UiTrigger& other) override;
};
