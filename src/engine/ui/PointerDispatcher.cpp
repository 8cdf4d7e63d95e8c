/*
 * Keeps one press per finger from its down to its up and routes events to handler objects. Down
 * hit-tests the point, then climbs from the hit element to find the press target and, separately,
 * the scroll area. Move scrolls that area; Up finishes the scroll, removes the press and delivers
 * up, click and drop in that order. Objects are held through Refs between events, since handlers
 * can destroy them.
 */
#include "engine/ui/PointerDispatcher.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

constexpr unsigned kPressKinds = kPointerDown | kPointerUp | kPointerClick;

bool Takes(const PointerHandler& h, unsigned kinds) {
    return h.IsActiveAndEnabled() && (h.HandledEvents() & kinds);
}

ScrollArea* ScrollAreaAbove(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent()) {
        if (ScrollArea* s = o->GetComponent<ScrollArea>(); s && s->IsActiveAndEnabled()) return s;
        // Tested after the object's own components, so a scroll area on the canvas object counts
        // but nothing above it does.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void Call(PointerHandler& h, PointerEventKind kind, PointerEvent& e) {
    switch (kind) {
    case kPointerDown:
        h.OnPointerDown(e);
        break;
    case kPointerUp:
        h.OnPointerUp(e);
        break;
    case kPointerClick:
        h.OnPointerClick(e);
        break;
    case kPointerDrop:
        h.OnDrop(e);
        break;
    default:
        break;
    }
}

} // namespace

SceneObject* PointerDispatcher::NearestHandler(SceneObject* from, unsigned kinds) {
    for (SceneObject* o = from; o; o = o->Parent()) {
        for (const PointerHandler* h : o->GetComponents<PointerHandler>()) {
            // A handler for any one of the kinds is enough: an object taking just downs becomes
            // the press target, and a parent's click handler is then passed over.
            if (Takes(*h, kinds)) return o;
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void PointerDispatcher::Deliver(SceneObject& target, PointerEventKind kind, PointerEvent& e) {
    // Handlers may disable one another, or the object; each is checked just before its call.
    std::vector<Ref<PointerHandler>> handlers;
    for (PointerHandler* h : target.GetComponents<PointerHandler>())
        handlers.emplace_back(h);
    for (auto& ref : handlers) {
        if (PointerHandler* h = ref.Get(); h && Takes(*h, kind)) Call(*h, kind, e);
    }
}

SceneObject* PointerDispatcher::PressTarget(int finger) const {
    auto it = presses_.find(finger);
    return it == presses_.end() ? nullptr : it->second.target.Get();
}

void PointerDispatcher::Down(Scene& scene, int finger, Vec2 screenPx) {
    SceneObject* hit = UiLayout::HitTest(scene, screenPx);
    Press& p = presses_[finger];
    p.target = NearestHandler(hit, kPressKinds);
    // Recorded even without a press target, so dragging over a plain graphic still scrolls.
    p.scroll = ScrollAreaAbove(hit);
    p.pressPosition = p.last = screenPx;
    PointerEvent e{screenPx, screenPx, finger, p.target.Get(), hit};
    if (SceneObject* t = p.target.Get()) Deliver(*t, kPointerDown, e);
}

void PointerDispatcher::Move(Scene&, int finger, Vec2 screenPx) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    Press& p = it->second;
    ScrollArea* area = p.scroll.Get();
    if (area && area->IsActiveAndEnabled() && area->dragToScroll) {
        if (Canvas* c = UiLayout::CanvasOf(area->Owner())) {
            // Canvas y grows upward, so dragging up scrolls further down: 30 px up at a scale of
            // 0.75 adds 40 units.
            area->ScrollBy(c->ScreenToCanvas(screenPx).y - c->ScreenToCanvas(p.last).y);
        }
    }
    p.last = screenPx;
}

void PointerDispatcher::Up(Scene& scene, int finger, Vec2 screenPx) {
    if (!presses_.count(finger)) return; // a release without a press
    // Applies the last stretch of the drag before the hit test below, which then sees the content
    // where it came to rest.
    Move(scene, finger, screenPx);
    // Copied and erased first: a handler that clears the presses or starts a new one leaves `p`
    // intact.
    Press p = presses_[finger];
    presses_.erase(finger);

    // Handlers may hide or destroy either object; Refs read empty then.
    Ref<SceneObject> hit = UiLayout::HitTest(scene, screenPx);
    PointerEvent e{screenPx, p.pressPosition, finger, p.target.Get(), hit.Get()};
    if (SceneObject* target = p.target.Get()) Deliver(*target, kPointerUp, e);
    if (SceneObject* target = p.target.Get(); target && NearestHandler(hit.Get(), kPressKinds) == target) {
        Deliver(*target, kPointerClick, e);
    }
    if (SceneObject* drop = NearestHandler(hit.Get(), kPointerDrop)) Deliver(*drop, kPointerDrop, e);
}

} // namespace engine
