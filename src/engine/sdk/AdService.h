#pragma once
// Adverts: a banner, interstitials and rewarded videos behind one small interface, so the game's rules
// run the same on the house adverts drawn here (HouseAds) and on a platform SDK put behind it later.
//
// Every callback reaches the listener on the main thread, at the main-thread phase of a frame, in the
// order the backend produced them. A rewarded video watched to the end delivers
// opened, started, ended, rewarded, then closed when the player closes it; one closed early delivers
// opened, started, closed. An interstitial delivers opened, show succeeded, then closed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// All empty: a listener overrides what it reacts to.
class AdListener {
public:
    virtual ~AdListener() = default;

    virtual void OnInterstitialReady() {}
    virtual void OnInterstitialLoadFailed(const std::string& /*reason*/) {}
    virtual void OnInterstitialOpened() {}
    virtual void OnInterstitialShowSucceeded() {}
    virtual void OnInterstitialShowFailed(const std::string& /*reason*/) {}
    virtual void OnInterstitialClicked() {}
    virtual void OnInterstitialClosed() {}

    virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
    virtual void OnRewardedVideoOpened() {}
    virtual void OnRewardedVideoStarted() {}
    virtual void OnRewardedVideoEnded() {}
    virtual void OnRewardedVideoRewarded() {}
    virtual void OnRewardedVideoShowFailed(const std::string& /*reason*/) {}
    virtual void OnRewardedVideoClosed() {}

    virtual void OnBannerLoaded() {}
    virtual void OnBannerLoadFailed(const std::string& /*reason*/) {}
    virtual void OnBannerClicked() {}
};

// Banner size in density-independent points (a 360-point-wide phone screen).
struct BannerSize {
    int width = 320;
    int height = 35;
};
enum class BannerPosition { Top, Bottom };

class AdService {
public:
    virtual ~AdService() = default;

    // The listener stays owned by the caller; null stops delivery (callbacks still queued are dropped).
    virtual void SetListener(AdListener* listener) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual bool IsInitialized() const = 0;
    // Empty when the backend has none.
    virtual std::string AdvertisingId() const { return {}; }
    // A line for the log saying whether the backend is wired correctly.
    virtual std::string ValidateIntegration() const = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    // Interstitials shown (show succeeded) and rewarded videos watched to the end (rewarded delivered).
    virtual int64_t InterstitialsShown() const = 0;
    virtual int64_t RewardedVideosCompleted() const = 0;

    // Once per frame, after the per-frame hooks, with the frame's unscaled seconds: adverts count real
    // time, so a paused game does not stop them.
    virtual void Update(double /*realDt*/) {}
};

// What the house adverts answer from now on: "available", "unavailable" or "fail".
enum class AdAnswer { Available, Unavailable, Fail };
const char* AdAnswerName(AdAnswer answer);
std::optional<AdAnswer> ParseAdAnswer(std::string_view text);

} // namespace engine
