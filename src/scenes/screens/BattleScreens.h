#pragma once
// The battle's screens: the wave banner, the win and lose results, the continue offer, pause, the
// doubled-mana-speed offer and the level-7 reward, bound to the screen's battle flows.
namespace engine {
class Scene;
}

namespace BattleScreens {

void Build(engine::Scene& scene);

} // namespace BattleScreens
