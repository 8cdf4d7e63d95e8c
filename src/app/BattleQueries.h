#pragma once
// The brawlmore-sim queries, dump section and commands of the battle units: the referee's lists and
// placing heroes before the dice exist.
class ScriptRunner;

void AddBattleCommands(ScriptRunner& runner);
