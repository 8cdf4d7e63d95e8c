#pragma once
// The social SDK: initialised once, an app activation reported, and the game paused while hidden.
#include "engine/core/Component.h"

class SocialManager : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
};
