#pragma once
// `cast I X Z` (press weapon button I, drag, release over the screen point of field point (X, 0, Z)),
// `cast I cancel` (release over the cancel zone) and the query `button.I` ("id,level" on button I; 4 or
// `next` is the preview; `button.I.mana`, `button.I.state`).
class ScriptRunner;

void AddCastCommands(ScriptRunner& runner);
