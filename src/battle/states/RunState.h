/*
 * Routes running to the OnRun handlers of whichever unit is passed in, keeping no reference to it.
 */
#pragma once
// Run.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class RunState : public UnitState<RunState> {
public:
    void Enter(UnitBehavior& u) override { u.OnRunEnter(); }
    void Execute(UnitBehavior& u) override { u.OnRunExecute(); }
    void Exit(UnitBehavior& u) override { u.OnRunExit(); }
};
