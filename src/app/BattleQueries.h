#pragma once
// The brawlmore-sim queries, dump section and commands of the battle units: the referee's lists and
// placing heroes before the dice exist.
#include <optional>
#include <string>

class ScriptRunner;

void AddBattleCommands(ScriptRunner& runner);
// Stands n heroes of the unlocked classes on the first stands, as the Crowded talent would.
std::optional<std::string> PlaceHeroes(int n);
