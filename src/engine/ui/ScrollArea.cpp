/*
 * Turns a scroll offset into the content's anchored y, the only place it is stored, so moving the
 * content by other means changes the offset too.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

float ScrollArea::ScrollOffset() const {
    RectTransform* c = content.Get();
    return c ? c->AnchoredPosition().y : 0.0f;
}

float ScrollArea::MaxScroll() const {
    RectTransform* c = content.Get();
    std::optional<UiNode> viewport = UiLayout::Node(Owner());
    if (!c || !viewport) return 0.0f;
    return std::max(0.0f, c->Size().y - viewport->size.y);
}

void ScrollArea::SetScrollOffset(float offset) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 p = c->AnchoredPosition();
    // Content 1500 high in a 600-high viewport has MaxScroll() 900, so an offset of 1000 ends at
    // 900.
    c->SetAnchoredPosition({p.x, std::clamp(offset, 0.0f, MaxScroll())});
}

UiRect ScrollArea::ViewportRect() const {
    std::optional<UiNode> n = UiLayout::Node(Owner());
    return n ? n->CanvasRect() : UiRect{};
}

} // namespace engine
