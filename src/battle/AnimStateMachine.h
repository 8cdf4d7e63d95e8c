#pragma once
// A hook on a state of a unit's animation controller: when the animation state is left, the unit
// on the controller's own object shows `nextState`; its state machine does not change.
#include "battle/State.h"
#include "engine/anim/AnimStateHook.h"

class AnimStateMachine : public engine::AnimStateHook {
public:
    explicit AnimStateMachine(State next) : nextState(next) {}

    State nextState;

    void OnStateExit(engine::Animator& animator, const engine::HookDesc& desc) override;
};
