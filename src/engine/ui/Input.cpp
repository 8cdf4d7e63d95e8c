/*
 * Filters fed pointer events and carries them through two queues. Accept decides at feeding time
 * what enters incoming_; OnInput turns that queue into the polled snapshot and moves it to
 * frameEvents_; OnUiDispatch replays it in the same order through the dispatcher. OnInput has to
 * run before OnUiDispatch for an event to reach handlers in the same frame.
 */
#include "engine/ui/Input.h"

namespace engine {

Input& Input::Get() {
    return Engine::Current().System<Input>();
}

bool Input::Accept(const Event& e) {
    bool down = fedFingers_.count(e.finger) > 0;
    switch (e.kind) {
    case Kind::Down:
        if (down || (!multiTouch_ && !fedFingers_.empty())) return false;
        fedFingers_.insert(e.finger);
        return true;
    case Kind::Move:
        // A mouse moves with nothing pressed; an extra finger's moves are dropped.
        return down || fedFingers_.empty();
    case Kind::Up:
        fedFingers_.erase(e.finger);
        // `down` was read before the erase, so the up of a finger whose down was refused is
        // dropped as well.
        return down;
    }
    return false;
}

void Input::PointerDown(Vec2 screenPx, int finger) {
    Event e{Kind::Down, screenPx, finger};
    if (Accept(e)) incoming_.push_back(e);
}

void Input::PointerMove(Vec2 screenPx, int finger) {
    Event e{Kind::Move, screenPx, finger};
    if (Accept(e)) incoming_.push_back(e);
}

void Input::PointerUp(Vec2 screenPx, int finger) {
    Event e{Kind::Up, screenPx, finger};
    if (Accept(e)) incoming_.push_back(e);
}

void Input::OnInput() {
    // A tap fed whole between two frames sets both flags, while PointerHeld() reads false.
    wentDown_ = wentUp_ = false;
    backDown_ = backPending_;
    backPending_ = false;
    for (const Event& e : incoming_) {
        position_ = e.position;
        if (e.kind == Kind::Down) {
            heldFingers_.insert(e.finger);
            wentDown_ = true;
        } else if (e.kind == Kind::Up) {
            heldFingers_.erase(e.finger);
            wentUp_ = true;
        }
    }
    frameEvents_.insert(frameEvents_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
}

void Input::OnUiDispatch() {
    std::vector<Event> events;
    // Emptied before any handler runs, so a handler that leads to OnSceneUnloading cannot clear
    // the list being walked.
    events.swap(frameEvents_);
    Scene& scene = engine_.GetScene();
    for (const Event& e : events) {
        switch (e.kind) {
        case Kind::Down:
            dispatcher_.Down(scene, e.finger, e.position);
            break;
        case Kind::Move:
            dispatcher_.Move(scene, e.finger, e.position);
            break;
        case Kind::Up:
            dispatcher_.Up(scene, e.finger, e.position);
            break;
        }
    }
}

void Input::OnSceneUnloading() {
    dispatcher_.Clear();
    frameEvents_.clear();
}

} // namespace engine
