#include "ui/RewardedVideo.h"

namespace RewardedVideo {
namespace {
Player& Installed() {
    static Player player;
    return player;
}
} // namespace

void SetPlayer(Player player) {
    Installed() = std::move(player);
}

bool Available() {
    return static_cast<bool>(Installed());
}

bool Show(const std::string& kind, std::function<void()> onRewarded) {
    if (!Installed()) return false;
    return Installed()(kind, std::move(onRewarded));
}

} // namespace RewardedVideo
