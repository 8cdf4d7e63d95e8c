/*
 * Carries a copy of the pressed item's icon, id, level and slot index, and places it at the
 * pointer on every update.
 */
#include "inventory/UIUnitDrag.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiLayout.h"

void UIUnitDrag::SetSprite(const std::string& sprite, int id_, int level_, int indexInvent) {
    if (image) image->sprite = sprite;
    id = id_;
    level = level_;
    index_Invent = indexInvent;
}

void UIUnitDrag::SetState(bool shown) {
    // Moving before activation keeps the icon from appearing at the place where the last drag
    // ended.
    FollowPointer();
    Owner().SetActive(shown);
    // Hiding leaves the flag set, so the first GetState after a release still reports the drag,
    // and the next one returns false.
    if (shown) stateDrop = true;
}

bool UIUnitDrag::GetState() {
    bool was = stateDrop;
    stateDrop = false;
    return was;
}

engine::RectTransform* UIUnitDrag::GetTransform() {
    // Looked up on first use and then kept.
    if (!tf) tf = GetComponent<engine::RectTransform>();
    return tf.Get();
}

bool UIUnitDrag::IsShown() const {
    return Owner().ActiveInHierarchy();
}

void UIUnitDrag::OnUpdate() {
    FollowPointer();
}

void UIUnitDrag::FollowPointer() {
    engine::RectTransform* rt = GetTransform();
    engine::Canvas* canvas = engine::UiLayout::CanvasOf(Owner());
    if (!rt || !canvas || !engine::Engine::HasCurrent()) return;
    engine::Vec2 p = canvas->ScreenToCanvas(engine::Input::Get().PointerPosition());
    // Anchored at the canvas's bottom-left corner, so the anchored position is the canvas point.
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetAnchoredPosition(p + engine::Vec2(offset.x, offset.y));
}
