/*
 * Turns the win state's phases into OnWin calls on the unit, which runs the dance itself.
 */
#pragma once
// Dance.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class WinState : public UnitState<WinState> {
public:
    void Enter(UnitBehavior& u) override { u.OnWinEnter(); }
    void Execute(UnitBehavior& u) override { u.OnWinExecute(); }
    void Exit(UnitBehavior& u) override { u.OnWinExit(); }
};
