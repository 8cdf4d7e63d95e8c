#pragma once
// The Sumo's taunt (its class sets it up).
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class TauntState : public UnitState<TauntState> {
public:
    void Enter(UnitBehavior& u) override { u.OnTauntEnter(); }
    void Execute(UnitBehavior& u) override { u.OnTauntExecute(); }
    void Exit(UnitBehavior& u) override { u.OnTauntExit(); }
};
