#pragma once
// The main screen's popups on their own canvas: the shop (free gems, gold for gems), the loot-box popup
// (LootBoxScreens) and the spin popup. Build it after the main screen.
#include "engine/core/Scene.h"

namespace ShopPopup {
void Build(engine::Scene& scene);
}
