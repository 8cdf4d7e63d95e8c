#pragma once
// The talent board popup (pop_Talent): twelve talent nodes with their description bubbles, the talent
// point's price and purchase control in its three looks, the roulette layer with its highlight and the
// result popup; and the main screen's talent button with its lock notice.
#include "engine/core/Scene.h"

namespace TalentScreen {
void Build(engine::Scene& scene);
}
