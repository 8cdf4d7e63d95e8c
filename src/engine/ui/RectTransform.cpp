/*
 * Reads and writes an element's layout fields, while actual sizes and rects come from
 * UiLayout::Node, which works them out from the whole parent chain on each call, so a parent's
 * change shows at once.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

Vec2 RectTransform::AnchoredPosition() const {
    Vec3 p = transform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 old = transform().LocalPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

Vec2 RectTransform::ParentSize() const {
    const SceneObject* parent = Owner().Parent();
    // A canvas object is a root even when nested, so its parent's size does not count.
    if (!parent || Owner().GetComponent<Canvas>()) return Vec2(0.0f);
    std::optional<UiNode> n = UiLayout::Node(*parent);
    return n ? n->size : Vec2(0.0f);
}

Vec2 RectTransform::Size() const {
    if (std::optional<UiNode> n = UiLayout::Node(Owner())) return n->size;
    return sizeDelta; // outside any canvas only the delta is known
}

void RectTransform::SetSize(Vec2 size) {
    // With x anchors 0 and 1 under a 1080-wide parent, a width of 1000 stores -80; with equal
    // anchors the size is stored as is.
    sizeDelta = size - (anchorMax - anchorMin) * ParentSize();
}

void RectTransform::Place(Vec2 anchoredPosition, Vec2 size) {
    anchorMin = anchorMax = Vec2(0.5f);
    sizeDelta = size;
    SetAnchoredPosition(anchoredPosition);
}

UiRect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot * s, (Vec2(1.0f) - pivot) * s};
}

UiRect RectTransform::CanvasRect() const {
    if (std::optional<UiNode> n = UiLayout::Node(Owner())) return n->CanvasRect();
    return LocalRect();
}

} // namespace engine
