/*
 * Holds no idle logic itself: what an idle unit does is decided by its own OnIdle handlers.
 */
#pragma once
// Idle.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class IdleState : public UnitState<IdleState> {
public:
    void Enter(UnitBehavior& u) override { u.OnIdleEnter(); }
    void Execute(UnitBehavior& u) override { u.OnIdleExecute(); }
    void Exit(UnitBehavior& u) override { u.OnIdleExit(); }
};
