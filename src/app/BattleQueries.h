#pragma once
// The brawlmore-sim queries, dump section and commands of the battle units: the referee's lists and
// placing heroes before the dice exist.
#include <optional>
#include <string>

#include "engine/core/Math.h"

class ScriptRunner;

void AddBattleCommands(ScriptRunner& runner);
// Stands n heroes of the unlocked classes on the first stands, as the Crowded talent would.
std::optional<std::string> PlaceHeroes(int n);
// Stands one hero of the class at `at`, or on the next free stand, whatever the class's lock.
std::optional<std::string> PlaceHero(int unitClass, std::optional<engine::Vec3> at);
