#pragma once
// Where UI elements are, computed from the hierarchy on demand (nothing is cached, so a moved, scaled or
// re-parented element is always seen where it is now), and which one the pointer hits.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Scene;
class SceneObject;

// One element's resolved layout and inherited state.
struct UiNode {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    // Maps this element's own coordinates (origin at its pivot) to canvas units.
    glm::mat3 toCanvas{1.0f};
    Vec2 size{0.0f}; // unscaled, in own units
    Vec2 pivot{0.5f};
    float opacity = 1.0f;        // product of the enabled groups from the canvas down to here
    bool interactable = true;    // every enabled group from the canvas down to here allows it
    bool pointerBlocked = false; // a group turned the pointer off for this subtree
    bool clipped = false;        // inside a scroll area: drawn and hit only within `clip`
    UiRect clip;                 // canvas units
    int depth = 0;               // 0 for the canvas root

    UiRect LocalRect() const { return {-pivot * size, (Vec2(1.0f) - pivot) * size}; }
    // Bounding box of the transformed rect.
    UiRect CanvasRect() const;
    Vec2 CanvasCenter() const;
    // Inside the (possibly rotated) rect and inside the clip.
    bool Contains(Vec2 canvasPoint) const;
};

class UiLayout {
public:
    // The nearest canvas on the object or an ancestor.
    static Canvas* CanvasOf(const SceneObject& obj);
    // Layout of one object, active or not; empty when it is in no canvas.
    static std::optional<UiNode> Node(const SceneObject& obj);
    // The canvas's active elements in draw order: hierarchy pre-order, later siblings on top.
    // Subtrees with a canvas of their own are left to that canvas.
    static std::vector<UiNode> Walk(const Canvas& canvas);
    // Shown screen canvases, bottom first.
    static std::vector<Canvas*> ScreenCanvases(const Scene& scene);
    // Takes the pointer: a graphic with the pointer-hit flag, enabled, in an unblocked subtree.
    static bool IsHitTestable(const UiNode& node);
    // The topmost hit-testable element under a screen point, or nullptr.
    static SceneObject* HitTest(const Scene& scene, Vec2 screenPx);
};

} // namespace engine
