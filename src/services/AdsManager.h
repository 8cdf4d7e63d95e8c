#pragma once
// The adverts: a banner at the bottom, an interstitial offered at each level load once the gap since the
// last full-screen advert has run out and the player has reached the start level (both tunable
// remotely), and rewarded videos that pay what their request asks for, once per video.
//
// It installs the RewardedVideo player: a screen asks for a video by kind ("freeGem", "NBox", ...)
// with its action. The kind picks the request (`adsType`, `curAds`, `upgradeID`); the first ended or
// rewarded callback pays it once: the action is the payout operation of the table (the requesting
// control knows its own wheel, box or won level), without one the manager runs the table's operation
// itself; either way the manager adds what the table adds (saves, closed popups, analytics).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CoolDownWithRemote.h"
#include "core/Singleton.h"
#include "core/UpgrdAdsID.h"
#include "engine/sdk/AdService.h"

namespace engine {
class Services;
}

enum class rwdAds : int {
    x3Gold = 0,
    chest = 1,
    NBox = 2,
    x2ManaSpd = 3,
    x2ManaSpdMainScene = 4,
    freeGem = 5,
    spawn10 = 6,
    spinWin = 7,
    spinMain = 8,
    doubleDice = 9,
    spinWinBonus = 10,
    spinMainBonus = 11,
    special = 12,
};
enum class AdsType : int { Reward = 0, Upgrade = 1, ClaimVideo = 2 };

const char* RwdAdsName(rwdAds reward);

class AdsManager : public Singleton<AdsManager>, public engine::AdListener {
public:
    static constexpr int kDefaultInterTime = 120;
    static constexpr int kDefaultInterStartLevel = 6;
    static constexpr int kSpawnByVideo = 10;

    // What a kind of video asks for: "upgradePrestige" and "claimUnit" for a class, the rwdAds names
    // for the rest.
    struct Request {
        AdsType adsType = AdsType::Reward;
        rwdAds reward = rwdAds::x3Gold;
    };
    static std::optional<Request> RequestOf(const std::string& kind);
    // The scene's manager when there is one; never creates it.
    static AdsManager* Existing();

    // The house adverts as the game plays them: the videos' length from the configuration; noAds hides
    // banner and interstitials for this session only.
    static void ConfigureHouseAds(engine::Services& services, bool noAds);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void LoadBanner();
    void DisplayBanner();
    void HideBanner();
    void DisplayInterstitial();
    void UpdateRemoteConfigs();
    void SetRwdAdsType(int reward);
    void WatchRewardVideoAds();
    void WatchRewardVideoAds(UpgrdAdsID id);
    void WatchClaimUnitVideoAds(UpgrdAdsID id);
    void OpenVideoChestAds();

    // AdListener
    void OnInterstitialShowSucceeded() override;
    void OnInterstitialLoadFailed(const std::string& reason) override;
    void OnInterstitialShowFailed(const std::string& reason) override;
    void OnInterstitialClosed() override;
    void OnRewardedVideoEnded() override { PayRewardedVideo(); }
    void OnRewardedVideoRewarded() override { PayRewardedVideo(); }
    void OnRewardedVideoClosed() override;
    void OnBannerLoaded() override;
    void OnBannerLoadFailed(const std::string& reason) override;

    rwdAds curAds = rwdAds::x3Gold;
    UpgrdAdsID upgradeID = UpgrdAdsID::Boy;
    AdsType adsType = AdsType::Reward;
    bool openRwdAds = false;
    int maxInterTime = kDefaultInterTime;
    std::shared_ptr<CoolDownWithRemote> interCd;
    bool interTimeOut = false;
    int m_InterStartLevel = kDefaultInterStartLevel;

    // Rewarded videos paid, interstitials shown (the script runner's queries).
    int64_t rewardedPaid = 0;
    int64_t interstitialsShown = 0;

private:
    bool InterAdsOn() const;
    void RewardVideo();
    void PayRewardedVideo();
    void PayReward(const std::function<void()>& action);
    bool Play(const std::string& kind, std::function<void()> onRewarded);
    void SetInterTimeRunning() { interTimeOut = false; }
    void SetInterTimeOut() { interTimeOut = true; }
    // The requesting control's action, run once when its video pays.
    std::function<void()> action_;
    bool counted_ = false;
};
