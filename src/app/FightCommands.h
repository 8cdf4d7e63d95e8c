#pragma once
// `fight` (start the battle as the level-begin sequence does) and the referee's counters
// (`referee.playersAlive`, `referee.enemiesAlive`, `referee.fightingPlayers`, `referee.fightingEnemies`).
class ScriptRunner;

void AddFightCommands(ScriptRunner& runner);
