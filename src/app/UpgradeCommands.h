#pragma once
class ScriptRunner;

// The queries unit.C.presLv, unit.C.level, unit.C.damage, unit.C.health, unit.C.price and unit.C.state
// for hero class index C; the dump section "units".
void AddUpgradeCommands(ScriptRunner& runner);
