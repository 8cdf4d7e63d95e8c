#pragma once
// The main screen: the currency bar, the "LEVEL n" ribbon, the FIGHT button, the bottom icon bar and
// the free-box indicator; the gold counter group shown over popups, the network-error banner, the
// notice panel and the back key. Also makes the UIManager. Build it after the inventory.
#include "engine/core/Scene.h"

namespace MainScreen {
void Build(engine::Scene& scene);
}
