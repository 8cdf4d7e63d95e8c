#pragma once
// A component that takes pointer events. Events go to the nearest object, from the element hit up to its
// canvas, that has an enabled handler for them; every enabled handler on that object gets the event, in
// component order. The methods are ordinary ones: game code and tutorials may call them directly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum PointerEventKind : unsigned {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrop = 1u << 3,
    kPointerAll = kPointerDown | kPointerUp | kPointerClick | kPointerDrop,
};

struct PointerEvent {
    Vec2 position{0.0f};      // screen pixels, top-left origin
    Vec2 pressPosition{0.0f}; // where the press began
    int finger = 0;
    SceneObject* pressTarget = nullptr; // the object that took the down of this press
    SceneObject* hit = nullptr;         // the topmost hit-testable element under the pointer
};

class PointerHandler : public Component {
public:
    virtual void OnPointerDown(PointerEvent& /*e*/) {}
    // Always sent to the press target, wherever the pointer is released.
    virtual void OnPointerUp(PointerEvent& /*e*/) {}
    // After the up, when released over the press target.
    virtual void OnPointerClick(PointerEvent& /*e*/) {}
    // After up and click, to the element under the pointer, the pressed one included.
    virtual void OnDrop(PointerEvent& /*e*/) {}

    // Narrow this so the kinds left out pass on to a parent's handlers.
    virtual unsigned HandledEvents() const { return kPointerAll; }
};

} // namespace engine
