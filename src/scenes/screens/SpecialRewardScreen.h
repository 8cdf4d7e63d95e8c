#pragma once
// The special reward: the round offer button with its draining ring on the main screen's left edge, and
// the panel of three items it opens, bound to ButtonSpecialReward and SpecialReward.
namespace engine {
class Scene;
}

namespace SpecialRewardScreen {

void Build(engine::Scene& scene);

} // namespace SpecialRewardScreen
