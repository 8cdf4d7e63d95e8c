/*
 * Delegates the walk back to the unit's OnRunToStage handlers, which also have to decide when it
 * has arrived.
 */
#pragma once
// Walk back onto the stage from outside.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class RunToStageState : public UnitState<RunToStageState> {
public:
    void Enter(UnitBehavior& u) override { u.OnRunToStageEnter(); }
    void Execute(UnitBehavior& u) override { u.OnRunToStageExecute(); }
    void Exit(UnitBehavior& u) override { u.OnRunToStageExit(); }
};
