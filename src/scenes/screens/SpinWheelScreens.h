#pragma once
// The two spin wheels' popups: the main wheel (for gems or a video) on the main screen's popup canvas,
// and the win wheel (a free spin after a won level) over the win popup. Each is a wheel of eight
// coloured sectors with the slot prizes, a rim of bulbs, the pointer at the top and the hub, the spin
// controls, and the claim panel with the result, the doubled badge and the three claim button sets.
namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace SpinWheelScreens {

// The main wheel's popup under `parent`; the caller keeps it as UIManager::go_SpinMain.
engine::SceneObject* BuildMainWheel(engine::Scene& scene, engine::SceneObject* parent);
// The win wheel's popup on its own canvas (UIManager::go_SpinWin, anim_SpinWin). Build it after the
// battle screens.
void Build(engine::Scene& scene);

} // namespace SpinWheelScreens
