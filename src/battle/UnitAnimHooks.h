#pragma once
// Registers the unit hook kinds with the animators: "FuncStateMachine" (member "funcIndex") and
// "AnimStateMachine" (member "nextState"). Done once per process by the first unit created.
class UnitAnimHooks {
public:
    static void Register();
    // Forget the registration (after Animator::ClearHookKinds in tests).
    static void Forget();

    static constexpr const char* kFuncStateMachine = "FuncStateMachine";
    static constexpr const char* kAnimStateMachine = "AnimStateMachine";
};
