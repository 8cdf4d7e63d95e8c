/*
 * Sends each phase to the unit's OnSlash handlers, separate from OnAttack so each can be
 * overridden alone.
 */
#pragma once
// Slash with a held sword.
#include "battle/UnitBehavior.h"
#include "battle/states/UnitState.h"

class SlashState : public UnitState<SlashState> {
public:
    void Enter(UnitBehavior& u) override { u.OnSlashEnter(); }
    void Execute(UnitBehavior& u) override { u.OnSlashExecute(); }
    void Exit(UnitBehavior& u) override { u.OnSlashExit(); }
};
