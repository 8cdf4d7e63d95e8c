#pragma once
// The main screen's popups on their own canvas: the shop (free gems, gold for gems) and the frames of
// the loot-box and spin popups. Build it after the main screen.
#include "engine/core/Scene.h"

namespace ShopPopup {
void Build(engine::Scene& scene);
}
