/*
 * Forwards each phase to the unit's OnAttack handlers, so a unit class alters its attack by
 * overriding those.
 */
#pragma once
// Attack with bare hands.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class AttackState : public UnitState<AttackState> {
public:
    void Enter(UnitBehavior& u) override { u.OnAttackEnter(); }
    void Execute(UnitBehavior& u) override { u.OnAttackExecute(); }
    void Exit(UnitBehavior& u) override { u.OnAttackExit(); }
};
