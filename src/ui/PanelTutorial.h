#pragma once
// A one-off pointer outside the numbered steps (the hero skill image of the upgrade screen): a pointing
// hand over a dimmed screen. The back key does nothing while one shows.
#include "core/TUTORIAL.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class PanelTutorial : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rect_Hand;

    // Places the hand for the kind; other kinds change nothing.
    void SetupTut(TUTORIAL kind);
    // Whether any pointer panel of the scene shows now.
    static bool AnyShowing();

    void OnEnable() override;
    void OnDisable() override;
};
