#pragma once
// The Dollaro's money rain (its class sets it up).
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class CallMoneyRainState : public UnitState<CallMoneyRainState> {
public:
    void Enter(UnitBehavior& u) override { u.OnCallMoneyRainEnter(); }
    void Execute(UnitBehavior& u) override { u.OnCallMoneyRainExecute(); }
    void Exit(UnitBehavior& u) override { u.OnCallMoneyRainExit(); }
};
