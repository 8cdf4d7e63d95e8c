#pragma once
// Stops game time whenever it is enabled: put on screens that pause the game. Whoever closes the
// screen restores the time scale.
#include "engine/core/Component.h"

class StopTime : public engine::Component {
public:
    void OnEnable() override;
};
