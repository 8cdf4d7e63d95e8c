/*
 * Copies nextState into the unitState of the UnitBehavior beside the animator; without such a
 * component nothing happens.
 */
#include "battle/AnimStateMachine.h"

#include "battle/UnitBehavior.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

void AnimStateMachine::OnStateExit(engine::Animator& animator, const engine::HookDesc& /*desc*/) {
    if (auto* u = animator.Owner().GetComponent<UnitBehavior>()) u->unitState = nextState;
}
