#pragma once
// The upgrade popup opened from the main screen's heroes button: a card per hero class with its
// portrait, rarity, level, prestige stars, stats, ability and the controls to claim, upgrade or
// prestige it. Build it after the main screen.
#include "engine/core/Scene.h"

namespace UpgradeScreen {
void Build(engine::Scene& scene);
}
