#pragma once
// The battle's effect templates (hit sparks, melee slashes, explosions, the coin, the ability effects)
// and the scene's effect manager with its UI pieces: the mana-boost swirl by the mana bar, the upgrade
// burst and the coins that fly to the gold counter.
#include <vector>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace VFXTemplates {

inline constexpr int kMeleeKinds = 3;
inline constexpr int kExplodeKinds = 2;
inline constexpr int kClaimCoins = 12;

void EnsureRegistered();
// The ability effects by effect type (SKILL_SUMO = 0), for the pool manager.
std::vector<engine::SceneObject*> AbilityEffects();
// The manager with its templates, after the HUD and the battle buttons exist.
void Build(engine::Scene& scene);

} // namespace VFXTemplates
