#pragma once
// `fight` (start the battle as the level-begin sequence does) and the referee's counters
// (`referee.playersAlive`, `referee.enemiesAlive`, `referee.fightingPlayers`, `referee.fightingEnemies`).
//
// While the continue offer of a lost battle is showing (from level 4 every second loss in a row pauses
// the game with the battle still started), `fight` refuses the offer the way the offer's popup will
// (UnitManager::RefuseContinueLevelWithSuppoter: the battle's gold paid, the battle ended, the level
// reloaded), runs the game through the result screen's 3 seconds until the level is set up again, and
// says so; the next `fight` plays the level again. A script thus never hangs on the offer.
#include <optional>
#include <string>

class ScriptRunner;

void AddFightCommands(ScriptRunner& runner);
// What the fight press and the battle-begin sequence do once the dice are read; an error text when
// the battle is already running.
std::optional<std::string> StartFight();
