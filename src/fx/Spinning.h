#pragma once
// A decoration that turns slowly about the world vertical axis.
#include "engine/core/Component.h"

class Spinning : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 50.0f;
    void OnUpdate() override;
};
