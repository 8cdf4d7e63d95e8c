#pragma once
// Where the game's screen sits in the window. The game draws at Screen::Size() (which may be a resolution
// the game asked for); the window shows it as large as fits, centred, with bars on the remaining sides.
// Pointer positions are mapped back from window pixels to the game's screen pixels.
#include "engine/core/Math.h"

namespace engine {

struct GameViewport {
    Vec2 origin{0.0f};     // window pixels of the top-left corner
    Vec2 size{1.0f};       // window pixels
    Vec2 screenSize{1.0f}; // the game's screen, in its own pixels

    static GameViewport Fit(Vec2 windowSize, Vec2 screenSize);

    float Scale() const { return size.x / screenSize.x; } // window pixels per screen pixel
    Vec2 WindowToScreen(Vec2 windowPx) const { return (windowPx - origin) / Scale(); }
    Vec2 ScreenToWindow(Vec2 screenPx) const { return origin + screenPx * Scale(); }
    bool Contains(Vec2 windowPx) const;
};

} // namespace engine
