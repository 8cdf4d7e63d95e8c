#pragma once
// A hook on a state of a unit's animation controller: when the animation state is left, the unit
// does the hook's job (a hit lands, a knocked unit stands up, a finisher ends).
#include "battle/FuncIndex.h"
#include "engine/anim/AnimStateHook.h"

class UnitBehavior;

class FuncStateMachine : public engine::AnimStateHook {
public:
    explicit FuncStateMachine(FuncIndex index) : funcIndex(index) {}

    FuncIndex funcIndex;
    UnitBehavior* unitBehavior = nullptr;

    void OnStateEnter(engine::Animator& animator, const engine::HookDesc& desc) override;
    void OnStateExit(engine::Animator& animator, const engine::HookDesc& desc) override;
    void HandleFunc();
};
