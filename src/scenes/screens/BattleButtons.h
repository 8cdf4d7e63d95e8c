#pragma once
// The battle's weapon row at the bottom of the screen: four weapon buttons and the preview, the mana bar
// above them, the double-mana offer, and while a weapon is dragged the cancel zone over the row. Also
// the battle drag itself and the main camera its rays start from. Built after the inventory (it binds to
// the WeaponManager the inventory made).
namespace engine {
class Scene;
}

namespace BattleButtons {
// The layer of UI surfaces that pointer rays are cast against (the cancel zone).
inline constexpr int kUiRayLayer = 5;
void Build(engine::Scene& scene);
} // namespace BattleButtons
