#pragma once
// `fight` (tap Btn_Fight and wait until the battle has begun), the dice (`dice`: the values read, in
// throw order) and the referee's counters (`referee.playersAlive`, `referee.enemiesAlive`,
// `referee.fightingPlayers`, `referee.fightingEnemies`).
#include <optional>
#include <string>

class ScriptRunner;

void AddFightCommands(ScriptRunner& runner);
