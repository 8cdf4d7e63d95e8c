/*
 * Turns the end of an animation state into a call on the unit that plays it. Entering a state
 * looks up the UnitBehavior from the animator's object upwards, and leaving it runs the one job
 * chosen by funcIndex.
 */
#include "battle/FuncStateMachine.h"

#include "battle/UnitBehavior.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

void FuncStateMachine::OnStateEnter(engine::Animator& animator, const engine::HookDesc& /*desc*/) {
    unitBehavior = animator.Owner().GetComponentInParent<UnitBehavior>();
}

void FuncStateMachine::OnStateExit(engine::Animator& animator, const engine::HookDesc& /*desc*/) {
    // Covers an exit for which the enter found no unit; if this search fails too, HandleFunc does
    // nothing.
    if (!unitBehavior) unitBehavior = animator.Owner().GetComponentInParent<UnitBehavior>();
    HandleFunc();
}

void FuncStateMachine::HandleFunc() {
    UnitBehavior* u = unitBehavior;
    if (!u) return;
    switch (funcIndex) {
    case FuncIndex::Attack:
    case FuncIndex::Shoot:
    case FuncIndex::Slash:
        // The three attack kinds share one call, and the virtual FireBullet decides what the hit
        // is, for example a fan of kunai for the Ninja.
        u->FireBullet();
        break;
    case FuncIndex::Die:
        u->Owner().SetActive(false);
        break;
    case FuncIndex::PickTarget:
        u->PickTargetInIdleState();
        break;
    case FuncIndex::GetUp:
        u->SetGetup();
        break;
    case FuncIndex::SetUpOnstage:
        u->SetUpOnStage();
        break;
    case FuncIndex::LastHitKick:
        u->StopFlyKick();
        break;
    case FuncIndex::ExitJumpToCorner:
    case FuncIndex::ExitReadyToJumpCorner:
        break;
    case FuncIndex::ThrowWeaponEnd:
        u->ThrowWeaponStateEnd();
        break;
    case FuncIndex::FixFlyAway:
        u->FixFlyAway();
        break;
    case FuncIndex::HandleEndAnim:
        u->HandleEndAnim();
        break;
    }
}
