#pragma once
// The layout of a UI element inside its parent's rectangle. Anchors are fractions of the parent rect;
// the object's local position (x, y) is the offset of this element's pivot from the anchor reference
// point, so code that moves an element by its local position and code that sets the anchored position
// agree. Local scale and z rotation of the Transform apply around the pivot, to the element and its
// children. An object without a RectTransform inside a canvas fills its parent (stretch, no margins).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Size minus the anchored span of the parent: the size itself while both anchors coincide.
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // Unscaled size in this element's own units.
    Vec2 Size() const;
    // Sets sizeDelta so that Size() becomes `size` under the current parent.
    void SetSize(Vec2 size);
    void SetWidth(float w) { SetSize({w, Size().y}); }
    void SetHeight(float h) { SetSize({Size().x, h}); }
    // Centre anchors, the given pivot offset from the parent's anchor point, and this size.
    void Place(Vec2 anchoredPosition, Vec2 size);

    // Own rect relative to the pivot, unscaled.
    UiRect LocalRect() const;
    // Bounding box in canvas units after every parent's layout, scale and rotation.
    UiRect CanvasRect() const;

    // The parent rect's size in the parent's units (the canvas size under a canvas root).
    Vec2 ParentSize() const;
};

} // namespace engine
