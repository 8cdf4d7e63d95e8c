#pragma once
// The dice: eight dice, one per hero class, the table they land on in the middle of the arena, the
// throw positions above it, and the panel that shows the faces read.
namespace engine {
class Scene;
}

namespace DiceTable {

inline constexpr int kDiceLayer = 10;
inline constexpr int kFaceLayer = 11;
inline constexpr int kTableLayer = 12;

void Build(engine::Scene& scene);

} // namespace DiceTable
