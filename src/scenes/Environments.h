#pragma once
// The six environment templates ("Map/Map0" ... "Map/Map5", one per MAPENVI: meadow, dunes, glacier,
// volcano, jungle, castle), each with its floor and stage colours, stage trim, props round the arena,
// sky and light; and the scene's camera with its controller and the art holders.
namespace engine {
class Scene;
}

namespace Environments {
void EnsureRegistered();
// The camera (on the combat pose once a level shows its environment), MapEnviManager, CameraController
// and the art holders. Before anything that looks for the main camera.
void Build(engine::Scene& scene);
} // namespace Environments
