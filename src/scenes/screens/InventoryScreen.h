#pragma once
// The inventory popup: the equipment row (four heroes, four weapons), the scrolling grid with its
// locked rows and the buy-row control, the level-lock tips, the equip and merge tabs, the sort button,
// the claim popup, the buy-row popup and the drag icon. Also makes the WeaponManager.
#include "engine/core/Scene.h"

namespace InventoryScreen {
void Build(engine::Scene& scene);
}
