#pragma once
// Scene 0: the title, the loading bar and the version, while the game scene loads behind it.
namespace engine {
class Scene;
}

namespace LoadingScene {
void Build(engine::Scene& scene);
}
