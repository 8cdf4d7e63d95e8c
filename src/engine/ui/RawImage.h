#pragma once
// A texture (a render-to-texture view) shown through a texture rectangle.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::string texture;
    // (x, y, width, height) in texture coordinates.
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
