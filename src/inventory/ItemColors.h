#pragma once
// The colours that tell items apart: the level ladder (tile and badge) and the hero class colours.
#include "engine/core/Math.h"

namespace ItemColors {
// Level 0 ... 8 (shown 1 ... 9): grey, green, blue, purple, orange, red, pink, teal, gold.
engine::Vec4 Level(int level);
// Hero id 4 ... 11: the colour its class wears in battle.
engine::Vec4 Hero(int id);
// Dark text on the light rungs, white on the others.
bool LevelWantsDarkText(int level);
} // namespace ItemColors
