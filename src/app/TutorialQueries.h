#pragma once
// The tutorial's query and switch for brawlmore-sim scripts. Scripts play a save as if it had been
// through the tutorial unless they turn it on, so a script that is not about it taps the real screens.
class ScriptRunner;

// `tutorial.step`: the step whose panel shows, -1 when none (and without a game scene).
// `tutorial on`: steps begin from now on as for a new player, step 0 at once when the game is at level 1
// (as at start-up); `tutorial off`: no step begins any more (a showing one stays until it ends).
void AddTutorialQueries(ScriptRunner& runner);
