/*
 * Teaches the animators to build two kinds of state hook, casting the description's value to a
 * FuncIndex or a State; a process-wide flag makes repeat calls return at once until Forget clears
 * it.
 */
#include "battle/UnitAnimHooks.h"

#include <memory>

#include "battle/AnimStateMachine.h"
#include "battle/FuncStateMachine.h"
#include "engine/anim/Animator.h"

namespace {
bool registered = false;
}

void UnitAnimHooks::Register() {
    if (registered) return;
    registered = true;
    engine::Animator::RegisterHookKind(kFuncStateMachine, [](const engine::HookDesc& d) {
        return std::make_unique<FuncStateMachine>(static_cast<FuncIndex>(d.value));
    });
    engine::Animator::RegisterHookKind(kAnimStateMachine, [](const engine::HookDesc& d) {
        return std::make_unique<AnimStateMachine>(static_cast<State>(d.value));
    });
}

void UnitAnimHooks::Forget() {
    registered = false;
}
