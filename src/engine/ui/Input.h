#pragma once
// Pointer and back-key input. The front end, the harness and the script runner feed events between
// frames; the frame takes them as this frame's snapshot in the input phase (what the per-frame hooks
// poll) and hands the pointer events to the UI after the per-frame hooks, so whatever a handler does
// with a press is seen by per-frame hooks on the next frame.
//
// With multi-touch off only the first finger down exists until it is lifted; others are ignored.
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

class Input : public EngineSystem {
public:
    explicit Input(Engine& engine) : engine_(engine) {}
    // The current engine's input.
    static Input& Get();

    // Feeding; positions in screen pixels, top-left origin.
    void PointerDown(Vec2 screenPx, int finger = 0);
    void PointerMove(Vec2 screenPx, int finger = 0);
    void PointerUp(Vec2 screenPx, int finger = 0);
    void PressBackKey() { backPending_ = true; }

    // This frame's snapshot.
    Vec2 PointerPosition() const { return position_; }
    bool PointerHeld() const { return !heldFingers_.empty(); }
    bool PointerWentDown() const { return wentDown_; }
    bool PointerWentUp() const { return wentUp_; }
    // True only during the frame after the key was pressed.
    bool BackKeyDown() const { return backDown_; }

    void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouch() const { return multiTouch_; }

    PointerDispatcher& Dispatcher() { return dispatcher_; }

    void OnInput() override;
    void OnUiDispatch() override;
    void OnSceneUnloading() override;

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vec2 position;
        int finger;
    };
    bool Accept(const Event& e);

    Engine& engine_;
    PointerDispatcher dispatcher_;
    std::vector<Event> incoming_;
    std::vector<Event> frameEvents_;
    std::set<int> fedFingers_;  // down as fed, for the multi-touch filter
    std::set<int> heldFingers_; // down as of the snapshot
    Vec2 position_{0.0f};
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool backPending_ = false;
    bool backDown_ = false;
    bool multiTouch_ = true;
};

} // namespace engine
