/*
 * Connects the state machine to the unit's OnSmash handlers; a field added here would mix units'
 * data.
 */
#pragma once
// Smash with a held hammer.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class SmashState : public UnitState<SmashState> {
public:
    void Enter(UnitBehavior& u) override { u.OnSmashEnter(); }
    void Execute(UnitBehavior& u) override { u.OnSmashExecute(); }
    void Exit(UnitBehavior& u) override { u.OnSmashExit(); }
};
