#pragma once
// Run to the target with a held weapon.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class RunAttackByWeapon : public UnitState<RunAttackByWeapon> {
public:
    void Enter(UnitBehavior& u) override { u.OnRunAttackByWeaponEnter(); }
    void Execute(UnitBehavior& u) override { u.OnRunAttackByWeaponExecute(); }
    void Exit(UnitBehavior& u) override { u.OnRunAttackByWeaponExit(); }
};
