#pragma once
// Run to a hand weapon lying on the field and pick it up.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class RunToHandWeapon : public UnitState<RunToHandWeapon> {
public:
    void Enter(UnitBehavior& u) override { u.OnRunToHandWeaponEnter(); }
    void Execute(UnitBehavior& u) override { u.OnRunToHandWeaponExecute(); }
    void Exit(UnitBehavior& u) override { u.OnRunToHandWeaponExit(); }
};
