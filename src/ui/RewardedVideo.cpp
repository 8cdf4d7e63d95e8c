/*
 * Holds two player slots and sends each request to the one in force: the override once SetPlayer
 * has run, the ads player otherwise. SetAdsPlayer may therefore run during an override and takes
 * effect after UseAdsPlayer.
 */
#include "ui/RewardedVideo.h"

namespace RewardedVideo {
namespace {
Player& Explicit() {
    static Player player;
    return player;
}
Player& Ads() {
    static Player player;
    return player;
}
// A flag of its own, since an empty override is a valid choice and must not fall back to the ads
// player.
bool& Overridden() {
    static bool overridden = false;
    return overridden;
}
int& Requested() {
    static int unitClass = -1;
    return unitClass;
}
const Player& Current() {
    return Overridden() ? Explicit() : Ads();
}
} // namespace

void SetPlayer(Player player) {
    Explicit() = std::move(player);
    Overridden() = true;
}

void UseAdsPlayer() {
    Explicit() = {};
    Overridden() = false;
}

void SetAdsPlayer(Player player) {
    Ads() = std::move(player);
}

bool Available() {
    return static_cast<bool>(Current());
}

bool Show(const std::string& kind, std::function<void()> onRewarded) {
    return Show(kind, -1, std::move(onRewarded));
}

bool Show(const std::string& kind, int unitClass, std::function<void()> onRewarded) {
    // Copied: a player may replace itself while it runs.
    Player player = Current();
    if (!player) return false;
    // Put back afterwards rather than reset to -1, so a request made from inside a player leaves
    // the outer class readable.
    const int before = Requested();
    Requested() = unitClass;
    const bool shown = player(kind, std::move(onRewarded));
    Requested() = before;
    return shown;
}

int RequestedClass() {
    return Requested();
}

} // namespace RewardedVideo
