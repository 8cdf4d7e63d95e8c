#pragma once
// The loot boxes' screens: the box popup's content (free box, normal box, epic box with their buy and
// open controls), the single claim screen with the chest's opening and the reveal slots, and the ten-box
// claim screen with its summary grid. All of them bound to Treasure.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace LootBoxScreens {
// The box popup under `parent` (the popup canvas); returns its root, hidden.
engine::SceneObject* BuildPopup(engine::Scene& scene, engine::SceneObject* parent);
// The claim screens on their own canvas, and the main screen's box badge. Build it after the main screen.
void Build(engine::Scene& scene);
} // namespace LootBoxScreens
