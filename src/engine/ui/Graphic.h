#pragma once
// Something the UI draws. Only graphics can be hit by the pointer, and only with raycastTarget on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Vec4 color{1.0f};
    // The pointer-hit flag.
    bool raycastTarget = true;

    void SetAlpha(float a) { color.a = a; }
};

} // namespace engine
