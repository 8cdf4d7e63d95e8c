#pragma once
// The queries and dump sections that read the game's own state.
class ScriptRunner;

void AddGameQueries(ScriptRunner& runner);
