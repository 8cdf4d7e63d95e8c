#pragma once
// The environment, camera and loading scene for brawlmore-sim scripts.
class ScriptRunner;

// `envi.shown`, `camera.pose`, `loading.fill`, and the command `loading` (back to the loading scene, which
// then loads the game scene as at start-up).
void AddSceneQueries(ScriptRunner& runner);
