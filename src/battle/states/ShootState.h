/*
 * Leaves shooting to the unit's OnShoot handlers; shot timing kept here would be shared between
 * units.
 */
#pragma once
// Shoot with a held gun.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class ShootState : public UnitState<ShootState> {
public:
    void Enter(UnitBehavior& u) override { u.OnShootEnter(); }
    void Execute(UnitBehavior& u) override { u.OnShootExecute(); }
    void Exit(UnitBehavior& u) override { u.OnShootExit(); }
};
