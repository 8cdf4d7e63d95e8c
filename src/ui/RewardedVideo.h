#pragma once
// The one seam through which the screens ask for a rewarded video: the advertising manager installs
// the player; until one is installed no video can play and the controls that offer one stay hidden.
#include <functional>
#include <string>

namespace RewardedVideo {

// Plays the video of `kind` ("x3Gold", "spawn10", ...); onRewarded runs once it was watched to the end.
// False when no video can be shown.
using Player = std::function<bool(const std::string& kind, std::function<void()> onRewarded)>;

void SetPlayer(Player player);
bool Available();
// False (and nothing runs) without a player or when the player has no video.
bool Show(const std::string& kind, std::function<void()> onRewarded);

} // namespace RewardedVideo
