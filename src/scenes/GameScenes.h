#pragma once
// The game's scenes, wired in code like scenes made in an editor: 0 is the loading scene,
// 1 the game scene.
#include <string>
#include <vector>

namespace engine {
class Harness;
class Scene;
} // namespace engine

namespace GameScenes {

inline constexpr int kLoadingScene = 0;
inline constexpr int kGameScene = 1;
// The game in a window starts at the loading scene; scripts and tests start straight in the game scene
// (the loading scene only shows a bar for 2.5 s).
inline constexpr int kFirstScene = kGameScene;

// The order in which components of the game scene get their hooks.
const std::vector<std::string>& ExecutionOrder();

void BuildGameScene(engine::Scene& scene);
void Register();
// Frames until the game scene is up (the loading scene, once there, takes a few seconds).
void WaitUntilPlayable(engine::Harness& h);

} // namespace GameScenes
