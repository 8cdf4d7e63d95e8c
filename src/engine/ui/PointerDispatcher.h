#pragma once
// Turns pointer downs, moves and ups into handler calls:
//  down  -> the hit element's nearest handler object becomes the press target and gets OnPointerDown;
//  up    -> the press target gets OnPointerUp, wherever the pointer is and whether or not it can still be
//  hit; click -> then, when the element under the pointer leads to the same press target, its OnPointerClick;
//  drop  -> then the nearest drop handler of the element under the pointer (the pressed one included).
// The element under the pointer at an up is found before any up handler runs. Moves between a down and
// an up scroll the scroll area the press began in.
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollArea.h"

namespace engine {

class Scene;

class PointerDispatcher {
public:
    void Down(Scene& scene, int finger, Vec2 screenPx);
    void Move(Scene& scene, int finger, Vec2 screenPx);
    void Up(Scene& scene, int finger, Vec2 screenPx);
    void Clear() { presses_.clear(); }

    // The object holding the current press of that finger, or nullptr.
    SceneObject* PressTarget(int finger = 0) const;

    // From `from` up to its canvas: the first object with an enabled handler taking any of `kinds`.
    static SceneObject* NearestHandler(SceneObject* from, unsigned kinds);
    // Calls every enabled handler on the object that takes this kind.
    static void Deliver(SceneObject& target, PointerEventKind kind, PointerEvent& e);

private:
    struct Press {
        Ref<SceneObject> target;
        Ref<ScrollArea> scroll;
        Vec2 pressPosition{0.0f};
        Vec2 last{0.0f};
    };
    std::map<int, Press> presses_;
};

} // namespace engine
