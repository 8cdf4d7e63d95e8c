#pragma once
// Switches its scene object off `time` seconds (game time) after every enable: effects and notices
// that disappear by themselves. A re-enable restarts the countdown.
#include "engine/core/Component.h"

class Enable : public engine::Component {
public:
    float time = 0.0f;

    Enable() = default;
    explicit Enable(float seconds) : time(seconds) {}

    void OnEnable() override;
    void Deactive();
};
