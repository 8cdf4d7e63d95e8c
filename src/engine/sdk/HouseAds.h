#pragma once
// The game's own adverts, drawn with the engine's UI (HouseAdViews): a banner strip, a full-screen
// interstitial whose close control appears after a short countdown, and a rewarded video: a full-screen
// panel counting down (5 s by default). When the countdown runs out the video delivers ended and
// rewarded, and closed follows when the player taps `btn_AdClose`; closed early it delivers only closed.
// Countdowns run on real time (Update), so they go on while the game is paused.
//
// What it answers is settable (SetAnswer), for tests and scripts:
//   available    loads succeed, an interstitial is ready once loaded, rewarded videos play;
//   unavailable  nothing is ready or available (loads report "no fill"), shows fail;
//   fail         ready and available, but every show fails and banner loads fail.
// Failed loads are answered after `retrySeconds`, since a listener that reloads at once on every
// failure would otherwise reload on every frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/AdService.h"
#include "engine/sdk/HouseAdViews.h"
#include "engine/sdk/MainThreadPoster.h"

namespace engine {

class MainThreadQueue;
class Scene;

class HouseAds final : public AdService {
public:
    struct Settings {
        double rewardedSeconds = 5;          // 0 ends a video as soon as it is shown
        double interstitialCloseSeconds = 3; // until the close control appears
        double retrySeconds = 2;             // before a failed load is answered
        bool closeWhenRewarded = false;      // closed follows the reward at once, without a tap
        // Which of the two a finished video delivers (a platform SDK may send either or both).
        bool endedCallback = true;
        bool rewardedCallback = true;
        // Off: a session without banner and interstitials (nothing is drawn, no interstitial is ever
        // ready); rewarded videos are still offered.
        bool bannerAndInterstitials = true;
    };
    // Instant: zero-length countdowns and retries, closed right after the reward.
    static Settings InstantSettings();

    HouseAds(MainThreadQueue& queue, Scene& scene);
    HouseAds(MainThreadQueue& queue, Scene& scene, Settings settings);
    ~HouseAds() override;

    void SetListener(AdListener* listener) override { listener_ = listener; }
    void Init(const std::string& appKey) override;
    bool IsInitialized() const override { return initialized_; }
    std::string ValidateIntegration() const override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;

    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;

    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

    int64_t InterstitialsShown() const override { return interstitialsShown_; }
    int64_t RewardedVideosCompleted() const override { return rewardedCompleted_; }

    void Update(double realDt) override;

    void SetAnswer(AdAnswer answer);
    AdAnswer Answer() const { return answer_; }
    Settings& GetSettings() { return settings_; }

    enum class Showing { None, Interstitial, Rewarded };
    Showing FullScreen() const { return showing_; }
    bool BannerShown() const { return views_.BannerVisible(); }
    // Seconds left of the video, or until the interstitial can be closed.
    double Remaining() const { return remaining_; }

    // What the close control does; false when nothing can be closed now (no panel, or the
    // interstitial's countdown still runs).
    bool Close();
    // Runs the video's countdown out now (a test's step).
    void FinishRewardedVideo();

private:
    using Delivery = std::function<void(AdListener&)>;
    void Deliver(Delivery delivery);
    void DeliverLater(Delivery delivery);
    void RefreshBanner();
    void RefreshCountdown();

    struct Delayed {
        double remaining;
        Delivery delivery;
    };

    MainThreadPoster poster_;
    HouseAdViews views_;
    Settings settings_;
    AdListener* listener_ = nullptr;
    std::vector<Delayed> delayed_;
    AdAnswer answer_ = AdAnswer::Available;
    std::string appKey_;
    bool initialized_ = false;
    bool interstitialLoaded_ = false;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    BannerSize bannerSize_;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    Showing showing_ = Showing::None;
    double remaining_ = 0;
    double total_ = 0;
    bool rewardDelivered_ = false;
    int64_t interstitialsShown_ = 0;
    int64_t rewardedCompleted_ = 0;
};

} // namespace engine
