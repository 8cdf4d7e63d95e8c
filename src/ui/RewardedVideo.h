#pragma once
// The one seam through which the screens ask for a rewarded video: the advertising manager installs
// its player (SetAdsPlayer) and pays by its own table. SetPlayer (tests) puts another in its place, an
// empty one meaning that no video can play (the controls that offer one stay hidden), until
// UseAdsPlayer.
#include <functional>
#include <string>

namespace RewardedVideo {

// Plays the video of `kind` ("x3Gold", "spawn10", ...); onRewarded runs once it was watched to the end.
// False when the player showed nothing and said nothing; a player that tells the player itself why
// (the network error banner) answers true.
using Player = std::function<bool(const std::string& kind, std::function<void()> onRewarded)>;

void SetPlayer(Player player);
void UseAdsPlayer();
void SetAdsPlayer(Player player);
bool Available();
// False (and nothing runs) without a player or when the player has no video.
bool Show(const std::string& kind, std::function<void()> onRewarded);
// A video for one hero class (the prestige and claim videos): the player reads the class with
// RequestedClass() while it is asked.
bool Show(const std::string& kind, int unitClass, std::function<void()> onRewarded);
// The class of the request being asked, -1 outside a class request.
int RequestedClass();

} // namespace RewardedVideo
