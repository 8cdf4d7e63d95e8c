#pragma once
// A merge star: eases from where it was placed towards its parent's origin.
#include "engine/core/Component.h"

class StarCraft : public engine::Component {
public:
    void OnUpdate() override;
};
