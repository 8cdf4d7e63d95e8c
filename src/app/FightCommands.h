#pragma once
// `fight` (start the battle as the level-begin sequence does) and the referee's counters
// (`referee.playersAlive`, `referee.enemiesAlive`, `referee.fightingPlayers`, `referee.fightingEnemies`).
#include <optional>
#include <string>

class ScriptRunner;

void AddFightCommands(ScriptRunner& runner);
// What the fight press and the battle-begin sequence do once the dice are read; an error text when
// the battle is already running.
std::optional<std::string> StartFight();
