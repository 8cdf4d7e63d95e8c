#pragma once
// The root of a UI tree. A screen canvas is a portrait surface of 1080x1920 units fitted into the
// screen with bars on the long sides (letterboxing); a world canvas sits in the 3D scene at its object's
// (or a followed object's) position and is drawn by the renderer as a camera-facing quad (health bars).
//
// Screen pixels have their origin at the top-left corner with +y down, as windows report them;
// canvas units have their origin at the bottom-left corner with +y up, as the scene layouts are written.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class CanvasMode { Screen, World };

// How a canvas of a given size sits in a screen of a given size.
struct CanvasMapping {
    Vec2 canvasSize{1080.0f, 1920.0f};
    Vec2 screenSize{720.0f, 1440.0f};
    float scale = 1.0f; // screen pixels per canvas unit
    Vec2 offset{0.0f};  // screen pixels of the bar left of / above the canvas

    static CanvasMapping For(Resolution screen, Vec2 canvasSize);
    Vec2 ScreenToCanvas(Vec2 screenPx) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // The part of the screen the canvas covers, in pixels (top-left origin).
    UiRect ScreenViewport() const { return {offset, offset + canvasSize * scale}; }
};

class Canvas : public Component {
public:
    static Vec2 ReferenceSize() { return {1080.0f, 1920.0f}; }

    CanvasMode mode = CanvasMode::Screen;
    Vec2 size = ReferenceSize();
    // Screen canvases with a higher order are drawn, and hit, above lower ones; ties by creation.
    int sortOrder = 0;

    // World mode: the quad's anchor is `follow` (when set) plus followOffset, else this object's position.
    Ref<SceneObject> follow;
    Vec3 followOffset{0.0f};
    float worldUnitsPerCanvasUnit = 0.01f;

    // Drawn and hit-testable: enabled on an active object.
    bool IsShown() const { return IsActiveAndEnabled(); }

    // Screen mode, against the current screen size (Screen::Size()).
    CanvasMapping Mapping() const;
    Vec2 ScreenToCanvas(Vec2 screenPx) const { return Mapping().ScreenToCanvas(screenPx); }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return Mapping().CanvasToScreen(canvasPoint); }

    // World mode, for the renderer.
    Vec3 WorldPosition() const;
    Vec2 WorldSize() const { return size * worldUnitsPerCanvasUnit; }

    // Brings up the UI systems with the first canvas, while the engine is not walking its systems.
    void OnCreate() override;
};

} // namespace engine
