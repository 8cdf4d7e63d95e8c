/*
 * Passes the finish to the unit's OnKnockBackDie handlers; per-unit progress belongs in the unit,
 * as this object is shared.
 */
#pragma once
// The flying-kick finish of a bare-handed killer.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class KnockBackDie : public UnitState<KnockBackDie> {
public:
    void Enter(UnitBehavior& u) override { u.OnKnockBackDieEnter(); }
    void Execute(UnitBehavior& u) override { u.OnKnockBackDieExecute(); }
    void Exit(UnitBehavior& u) override { u.OnKnockBackDieExit(); }
};
