#pragma once
// The battle HUD on the main canvas: the timer, the versus bar with the unit counts, the wave dots,
// the battle gold, the pause button, the wave banner and the mana cost notice. Build it after the
// main screen.
#include "engine/core/Scene.h"

namespace Hud {
void Build(engine::Scene& scene);
}
