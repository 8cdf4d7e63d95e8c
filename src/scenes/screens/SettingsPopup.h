#pragma once
// The settings popup with the music and effects switches, and the gear that opens it from the main
// screen's top right.
#include "engine/core/Scene.h"

namespace SettingsPopup {
void Build(engine::Scene& scene);
}
