#pragma once
// Slide away from a knock (updated in physics steps only).
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class KnockBack : public UnitState<KnockBack> {
public:
    void Enter(UnitBehavior& u) override { u.OnKnockBackEnter(); }
    void Execute(UnitBehavior& u) override { u.OnKnockBackExecute(); }
    void Exit(UnitBehavior& u) override { u.OnKnockBackExit(); }
};
