#pragma once
// Throw the held weapon away once its time is up.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class ThrowWeaponState : public UnitState<ThrowWeaponState> {
public:
    void Enter(UnitBehavior& u) override { u.OnThrowWeaponEnter(); }
    void Execute(UnitBehavior& u) override { u.OnThrowWeaponExecute(); }
    void Exit(UnitBehavior& u) override { u.OnThrowWeaponExit(); }
};
