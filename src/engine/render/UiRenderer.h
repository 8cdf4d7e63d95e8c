#pragma once
// Draws the scene's UI canvases into a Dear ImGui draw list: world canvases (health bars) where their
// anchors project, far ones first, then the screen canvases bottom first. Elements come from UiLayout in
// draw order with their inherited opacity and scroll clip; images are vector drawings (SpriteIcons)
// with their fill amount, texts are laid out in their rects with DejaVu Sans, raw images show a
// stand-in for the view they would hold. Rotated or mirrored elements are drawn upright and their
// vertices turned afterwards, so text turns with its popup.
#include "engine/core/Math.h"
#include "engine/render/GameViewport.h"
#include "engine/ui/UiLayout.h"

struct ImDrawList;

namespace engine {

class Camera;
class Canvas;
class FontSet;
class Image;
class RawImage;
class Scene;
class Text;
class VectorPainter;

// Canvas units to window pixels: window = base + (x, -y) * scale.
struct CanvasProjection {
    Vec2 base{0.0f};
    float scale = 1.0f;
    Vec2 Map(Vec2 canvasPoint) const { return base + Vec2(canvasPoint.x, -canvasPoint.y) * scale; }
};

class UiRenderer {
public:
    explicit UiRenderer(const FontSet& fonts) : fonts_(fonts) {}

    void Draw(ImDrawList& list, const Scene& scene, const GameViewport& viewport, const Camera* camera);

    static CanvasProjection ScreenProjection(const Canvas& canvas, const GameViewport& viewport);
    // Empty when the anchor is behind the camera.
    static bool WorldProjection(const Canvas& canvas, const Camera& camera, const GameViewport& viewport,
                                CanvasProjection& out, float& depth);

    void DrawCanvas(ImDrawList& list, const Canvas& canvas, const CanvasProjection& projection);

private:
    void DrawNode(ImDrawList& list, const UiNode& node, const CanvasProjection& projection);
    void DrawImage(ImDrawList& list, const Image& image, Vec2 min, Vec2 max, const Vec4& color, float unitPx);
    void DrawRawImage(ImDrawList& list, const RawImage& raw, Vec2 min, Vec2 max, const Vec4& color,
                      float unitPx);
    void DrawText(ImDrawList& list, const Text& text, Vec2 min, Vec2 max, const Vec4& color, float unitPx);

    const FontSet& fonts_;
};

} // namespace engine
