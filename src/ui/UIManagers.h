#pragma once
// The main screen's free-box indicator: the free control while a normal box is free, else the video
// control with the countdown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class UIManagers : public engine::Component {
public:
    engine::Ref<engine::SceneObject> freeControl;
    engine::Ref<engine::SceneObject> videoControl;
    engine::Ref<engine::SceneObject> timeText;
    // The countdown itself, inside timeText.
    engine::Ref<engine::Text> txt_Time;

    void EnableClaimNBoxUI();
    void DisableClaimNBoxUI();
    void SetTimeText();

    void OnEnable() override;
    void OnDisable() override;
};
