#pragma once
// The upgrade popup's panel: every time it is shown the cards are read again, since gold and heroes
// change while it is closed.
#include "engine/core/Component.h"

class PanelUpgrade : public engine::Component {
public:
    void OnEnable() override;
};
