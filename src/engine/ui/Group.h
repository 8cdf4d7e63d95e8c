#pragma once
// Fades and gates a whole subtree: opacity multiplies down the hierarchy; with interactable or
// blocksPointer off, nothing in the subtree takes the pointer (the subtree is still drawn).
#include "engine/core/Component.h"

namespace engine {

class Group : public Component {
public:
    float opacity = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
};

} // namespace engine
