#pragma once
// Fly off after a killing hit; a living unit recovers at once.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class FlyAway : public UnitState<FlyAway> {
public:
    void Enter(UnitBehavior& u) override { u.OnFlyAwayEnter(); }
    void Execute(UnitBehavior& u) override { u.OnFlyAwayExecute(); }
    void Exit(UnitBehavior& u) override { u.OnFlyAwayExit(); }
};
