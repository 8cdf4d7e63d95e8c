#pragma once
// Dead: the death animation ends it by deactivating the unit.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class DieState : public UnitState<DieState> {
public:
    void Enter(UnitBehavior& u) override { u.OnDieEnter(); }
    void Execute(UnitBehavior&) override {}
    void Exit(UnitBehavior&) override {}
};
