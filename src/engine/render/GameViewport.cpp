#include "engine/render/GameViewport.h"

#include <algorithm>

namespace engine {

GameViewport GameViewport::Fit(Vec2 windowSize, Vec2 screenSize) {
    GameViewport v;
    v.screenSize = glm::max(screenSize, Vec2(1.0f));
    windowSize = glm::max(windowSize, Vec2(1.0f));
    float scale = std::min(windowSize.x / v.screenSize.x, windowSize.y / v.screenSize.y);
    v.size = v.screenSize * scale;
    // Whole pixels, so the GL viewport and the UI agree exactly.
    v.origin = glm::floor((windowSize - v.size) * 0.5f + 0.5f);
    return v;
}

bool GameViewport::Contains(Vec2 p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + size.x && p.y <= origin.y + size.y;
}

} // namespace engine
