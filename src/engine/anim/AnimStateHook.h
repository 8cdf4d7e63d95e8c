#pragma once
// A behaviour attached to a controller state. The game registers a factory per hook kind
// (Animator::RegisterHookKind); each Animator makes its own hook object per hook of its controller.
#include <functional>
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace engine {

class Animator;

class AnimStateHook {
public:
    virtual ~AnimStateHook() = default;
    // Called inside the animation phase; may change parameters or deactivate the animator's object,
    // after which the animator stops evaluating for this frame.
    virtual void OnStateEnter(Animator& /*animator*/, const HookDesc& /*desc*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const HookDesc& /*desc*/) {}
};

using AnimHookFactory = std::function<std::unique_ptr<AnimStateHook>(const HookDesc&)>;

} // namespace engine
