/*
 * Turns ad service callbacks into game effects and decides when adverts may show. A rewarded video
 * starts in Play, which stores the control's action and the request state; the service's ended or
 * rewarded callback then reaches PayRewardedVideo, which pays from that state and clears it.
 * Interstitials pass through the interTimeOut gate: the interCd cooldown opens it through events
 * and the first counting frame, and a shown interstitial or a closed rewarded video shuts it and
 * restarts the gap. OnCreate must run first, since it builds the cooldown and registers this
 * object as listener and video player.
 */
#include "services/AdsManager.h"

#include <cmath>
#include <limits>

#include "core/CdType.h"
#include "core/DataEvent.h"
#include "core/EventKey.h"
#include "core/EventManager.h"
#include "core/FindOnly.h"
#include "core/UnitEvent.h"
#include "engine/platform/Log.h"
#include "engine/sdk/HouseAds.h"
#include "engine/sdk/Services.h"
#include "game/ConfigAssets.h"
#include "game/ConfigManager.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "rewards/Treasure.h"
#include "services/AnalyticsManager.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

// Indexed by the value of rwdAds, so the order must match the enum: "freeGem" sits at index 5, as
// rwdAds::freeGem is 5. A new reward needs its name at the same position here.
constexpr const char* kNames[] = {
    "x3Gold",  "chest",    "NBox",       "x2ManaSpd",    "x2ManaSpdMainScene", "freeGem", "spawn10",
    "spinWin", "spinMain", "doubleDice", "spinWinBonus", "spinMainBonus",      "special"};
constexpr int kRewardCount = static_cast<int>(std::size(kNames));

// Null when no engine is current, so callers can run during start-up or teardown if they test the
// result.
engine::AdService* Ads() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return &engine::Services::Current().Ads();
}

// A remote number as whole units; values beyond an int keep the current one.
std::optional<int> Truncated(double value) {
    // Range is checked before the cast because converting an out-of-range double to int is
    // undefined. 90.7 gives 90, -0.5 truncates to zero and passes, -3 and NaN give nothing.
    if (!std::isfinite(value)) return std::nullopt;
    const double t = std::trunc(value);
    if (t < 0 || t > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(t);
}

void Report(Video_Type type) {
    AnalyticsManager::WatchVideoReward(type);
}

} // namespace

const char* RwdAdsName(rwdAds reward) {
    const int i = static_cast<int>(reward);
    // A value outside the table reads as "x3Gold" instead of indexing past its end.
    return i >= 0 && i < kRewardCount ? kNames[i] : "x3Gold";
}

std::optional<AdsManager::Request> AdsManager::RequestOf(const std::string& kind) {
    // The two class requests are matched ahead of the table. Their reward field is only a filler,
    // as Play reads it for AdsType::Reward alone.
    if (kind == "upgradePrestige") return Request{AdsType::Upgrade, rwdAds::x3Gold};
    if (kind == "claimUnit") return Request{AdsType::ClaimVideo, rwdAds::x3Gold};
    for (int i = 0; i < kRewardCount; ++i)
        if (kind == kNames[i]) return Request{AdsType::Reward, static_cast<rwdAds>(i)};
    return std::nullopt;
}

AdsManager* AdsManager::Existing() {
    // The cached instance spares the scene search; the result can still be null when the scene
    // holds no manager.
    if (AdsManager* m = CachedInstance()) return m;
    return FindOnly<AdsManager>::Get();
}

void AdsManager::ConfigureHouseAds(engine::Services& services, bool noAds) {
    // Any other ad service fails the cast and is left untouched.
    auto* house = dynamic_cast<engine::HouseAds*>(&services.Ads());
    if (!house) return;
    house->GetSettings().rewardedSeconds = ConfigAssets::Services().rewardedSeconds;
    // Only ever switches the setting off; with noAds false it stays as it was.
    if (noAds) house->GetSettings().bannerAndInterstitials = false;
}

void AdsManager::OnCreate() {
    maxInterTime = kDefaultInterTime;
    // Created before UpdateRemoteConfigs runs below, so a remote gap can be handed to it through
    // SetMaxTime.
    interCd = std::make_shared<CoolDownWithRemote>(EventKey::OnSetInterTimeOut,
                                                   EventKey::OnSetInterTimeRunning, DataKey::interCdTime,
                                                   DataKey::interCdOldDate, maxInterTime, CdType::CD_INTERADS,
                                                   AnalyticsManager::kUpdateRemoteConfigs, false);
    interCd->Restore();

    if (engine::AdService* ads = Ads()) {
        // The listener is set before Init and the first load, so callbacks raised by either
        // already arrive here.
        ads->SetListener(this);
        if (std::string id = ads->AdvertisingId(); !id.empty()) engine::Log::Debug("advertising id " + id);
        ads->Init(ConfigAssets::Services().appKey);
        engine::Log::Debug(ads->ValidateIntegration());
        ads->LoadInterstitial();
    }
    LoadBanner();
    DisplayBanner();
    EventManager::StartListening(AnalyticsManager::kUpdateRemoteConfigs, this,
                                 &AdsManager::UpdateRemoteConfigs);
    // Set before the direct call below, which may replace it. That call picks up remote values
    // that arrived before this object began listening.
    m_InterStartLevel = kDefaultInterStartLevel;
    UpdateRemoteConfigs();

    // The player lambda holds a Ref and not a raw pointer; when it yields null, the request
    // returns false and nothing is played.
    engine::Ref<AdsManager> self(this);
    RewardedVideo::SetAdsPlayer([self](const std::string& kind, std::function<void()> onRewarded) {
        AdsManager* m = self.Get();
        return m && m->Play(kind, std::move(onRewarded));
    });
}

void AdsManager::OnDestroy() {
    EventManager::StopListening(AnalyticsManager::kUpdateRemoteConfigs, this,
                                &AdsManager::UpdateRemoteConfigs);
    // The engine may already be gone at teardown. While it exists, the service must drop its
    // pointer to this object before the object dies.
    if (engine::Engine::HasCurrent()) {
        engine::AdService& ads = engine::Services::Current().Ads();
        ads.SetListener(nullptr);
        ads.HideBanner();
    }
    RewardedVideo::SetAdsPlayer({});
}

void AdsManager::OnEnable() {
    // These are the two keys interCd was built with, so its state changes drive interTimeOut while
    // this component is enabled.
    EventManager::StartListening(EventKey::OnSetInterTimeRunning, this, &AdsManager::SetInterTimeRunning);
    EventManager::StartListening(EventKey::OnSetInterTimeOut, this, &AdsManager::SetInterTimeOut);
}

void AdsManager::OnDisable() {
    EventManager::StopListening(EventKey::OnSetInterTimeRunning, this, &AdsManager::SetInterTimeRunning);
    EventManager::StopListening(EventKey::OnSetInterTimeOut, this, &AdsManager::SetInterTimeOut);
}

void AdsManager::OnUpdate() {
    if (!interCd) return;
    interCd->CountingCdTime();
    // Restore reported a gap already run out before this listened, and the time-out is reported once:
    // the first counting frame opens the gate (so the level loaded at start-up shows none).
    if (!counted_) {
        counted_ = true;
        if (!interCd->IsCooldown()) interTimeOut = true;
    }
}

void AdsManager::OnApplicationFocus(bool focused) {
    if (!interCd) return;
    if (focused) {
        interCd->Restore();
        // The flag is taken straight from the restored cooldown, in both directions, so a gap that
        // ended while the game was in the background opens the gate on return.
        interTimeOut = !interCd->IsCooldown();
    } else
        interCd->Save();
}

void AdsManager::OnApplicationPause(bool paused) {
    // Only the pause is handled; restoring is left to the focus callback.
    if (paused && interCd) interCd->Save();
}

void AdsManager::OnApplicationQuit() {
    if (interCd) interCd->Save();
}

bool AdsManager::InterAdsOn() const {
    DataManager* data = DataManager::Instance();
    // Only the exact value 1 allows adverts, and missing save data counts as off. Rewarded videos
    // do not consult this.
    return data && data->gameData && data->gameData->interAds == 1;
}

void AdsManager::LoadBanner() {
    if (!InterAdsOn()) return;
    if (engine::AdService* ads = Ads())
        ads->LoadBanner(engine::BannerSize{320, 35}, engine::BannerPosition::Bottom);
}

void AdsManager::DisplayBanner() {
    if (!InterAdsOn()) return;
    if (engine::AdService* ads = Ads()) ads->DisplayBanner();
}

void AdsManager::HideBanner() {
    // Unlike loading and displaying, hiding skips the InterAdsOn test, so a banner already up can
    // be removed after the setting is turned off.
    if (engine::AdService* ads = Ads()) ads->HideBanner();
}

void AdsManager::DisplayInterstitial() {
    if (!InterAdsOn() || !interTimeOut) return;
    DataManager* data = DataManager::Instance();
    // With the default start level of 6, level 5 stops here and level 6 goes on.
    if (!data || data->GetCurrentLevel() < m_InterStartLevel) return;
    engine::AdService* ads = Ads();
    if (!ads || !ads->IsInterstitialReady()) return;
    // The gate is not shut here but in OnInterstitialShowSucceeded, so a failed show does not use
    // up the gap.
    ads->ShowInterstitial();
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->Watch_Video_Inter();
}

void AdsManager::UpdateRemoteConfigs() {
    if (!engine::Engine::HasCurrent()) return;
    engine::RemoteConfigService& remote = engine::Services::Current().RemoteConfig();
    // Before the defaults are registered a key reads 0; the values set at creation stand until then.
    if (remote.Source(RemoteConfigDefaults::kRemoteInterstitial) != engine::ValueSource::Static) {
        if (auto gap = Truncated(remote.GetValue(RemoteConfigDefaults::kRemoteInterstitial))) {
            maxInterTime = *gap;
            // The running cooldown keeps its own maximum, so changing maxInterTime alone would not
            // reach it.
            if (interCd) interCd->SetMaxTime(maxInterTime);
        }
    }
    if (remote.Source(RemoteConfigDefaults::kRemoteInterLevel) != engine::ValueSource::Static) {
        if (auto level = Truncated(remote.GetValue(RemoteConfigDefaults::kRemoteInterLevel)))
            m_InterStartLevel = *level;
    }
}

void AdsManager::SetRwdAdsType(int reward) {
    // An index outside the table leaves the previous curAds in place.
    if (reward < 0 || reward >= kRewardCount) return;
    curAds = static_cast<rwdAds>(reward);
}

void AdsManager::RewardVideo() {
    engine::AdService* ads = Ads();
    if (ads && ads->IsRewardedVideoAvailable()) {
        ads->ShowRewardedVideo();
        return;
    }
    // No video to show: the player gets the network error and no payout is made here.
    if (UIManager* ui = UIManager::Instance()) ui->OpenNetworkError();
}

void AdsManager::WatchRewardVideoAds() {
    // The request state is set before the video starts because the payout callbacks read it. This
    // overload pays whatever curAds holds, so SetRwdAdsType has to come first.
    openRwdAds = true;
    adsType = AdsType::Reward;
    RewardVideo();
}

void AdsManager::WatchRewardVideoAds(UpgrdAdsID id) {
    openRwdAds = true;
    adsType = AdsType::Upgrade;
    upgradeID = id;
    RewardVideo();
}

void AdsManager::WatchClaimUnitVideoAds(UpgrdAdsID id) {
    openRwdAds = true;
    adsType = AdsType::ClaimVideo;
    upgradeID = id;
    RewardVideo();
}

bool AdsManager::Play(const std::string& kind, std::function<void()> onRewarded) {
    const std::optional<Request> request = RequestOf(kind);
    if (!request) {
        engine::Log::Warning("rewarded video of unknown kind '" + kind + "' not shown");
        return false;
    }
    // Stored before the show call, so a callback that comes during it already finds the action.
    action_ = std::move(onRewarded);
    const int unitClass = RewardedVideo::RequestedClass();
    // A negative class means the control named none, and the last upgradeID is used again.
    const UpgrdAdsID id = unitClass >= 0 ? static_cast<UpgrdAdsID>(unitClass) : upgradeID;
    switch (request->adsType) {
    case AdsType::Upgrade:
        WatchRewardVideoAds(id);
        break;
    case AdsType::ClaimVideo:
        WatchClaimUnitVideoAds(id);
        break;
    case AdsType::Reward:
        SetRwdAdsType(static_cast<int>(request->reward));
        WatchRewardVideoAds();
        break;
    }
    // Refused or not, the player was told (the network error banner).
    return true;
}

void AdsManager::OpenVideoChestAds() {
    DataManager* data = DataManager::Instance();
    ConfigManager* config = ConfigManager::Instance();
    Treasure* boxes = Treasure::Existing();
    if (!data || !config || !config->m_WinRewardsConfig || !boxes) return;
    // Looks up the level before the current one: at current level 8 the rewards of level 7 are
    // opened.
    if (const WinRewards* entry = config->m_WinRewardsConfig->GetWinRewards(data->GetCurrentLevel() - 1))
        boxes->OpenTreasureVideoConfig(*entry);
}

void AdsManager::PayRewardedVideo() {
    if (!openRwdAds) return;
    // Cleared before anything is paid. Ended and rewarded both lead here, so the second callback
    // for the same video returns at the test above.
    openRwdAds = false;
    ++rewardedPaid;
    // Moved out and reset before it runs, so an action that asks for another video can store a new
    // one without it being wiped afterwards.
    std::function<void()> action = std::move(action_);
    action_ = {};
    DataManager* data = DataManager::Instance();
    switch (adsType) {
    case AdsType::ClaimVideo:
        if (action)
            action();
        else if (DataEvent* hub = DataEvent::Instance())
            hub->ClaimUnitByVideo(upgradeID, 0);
        // Saved after the payout so that the claimed unit is in what gets written.
        if (data) data->SaveUnitUpgradeInfor();
        break;
    case AdsType::Upgrade:
        if (action)
            action();
        else if (DataEvent* hub = DataEvent::Instance())
            hub->UpgradePrestigeSuccess(upgradeID);
        if (data) data->SaveUnitUpgradeInfor();
        Report(Video_Type::Prestige);
        break;
    case AdsType::Reward:
        PayReward(action);
        break;
    }
}

void AdsManager::PayReward(const std::function<void()>& action) {
    // The requesting control's action is the payout; without one the table's own operation pays.
    auto pay = [&action](const std::function<void()>& own) {
        if (action)
            action();
        else if (own)
            own();
    };
    UIManager* ui = UIManager::Instance();
    switch (curAds) {
    case rwdAds::x3Gold:
        pay({});
        Report(Video_Type::x3Gold);
        break;
    case rwdAds::chest:
        pay([this] { OpenVideoChestAds(); });
        Report(Video_Type::BoxAds);
        break;
    case rwdAds::NBox:
        pay([] {
            if (Treasure* boxes = Treasure::Existing()) boxes->OpenTreasureNormal();
        });
        break;
    case rwdAds::x2ManaSpd:
    case rwdAds::x2ManaSpdMainScene:
        pay([] {
            if (GameManager* gm = GameManager::Instance()) gm->SetX2ManaSpdCdBegin();
        });
        // Only what is open closes: closing the lose popup ends the battle.
        if (ui && ui->pop_X2ManaSpd && ui->pop_X2ManaSpd->ActiveSelf()) ui->CloseX2ManaSpdPopup();
        // Only the x2ManaSpd request closes the lose popup; x2ManaSpdMainScene shares the payout
        // but leaves that popup alone.
        if (ui && curAds == rwdAds::x2ManaSpd && ui->losePopup && ui->losePopup->ActiveSelf())
            ui->CloseLosePopup(false);
        Report(Video_Type::SpeedEnergy);
        break;
    case rwdAds::freeGem:
        pay([ui] {
            if (ui) ui->SetFreeGemBeginCd();
        });
        Report(Video_Type::FreeGem);
        break;
    case rwdAds::spawn10:
        pay([] {
            if (UnitEvent* hub = UnitEvent::Instance()) hub->SpawnAfterLose(kSpawnByVideo);
        });
        // Counted twice on purpose of the two events: once as a revive and once as a watched
        // video.
        AnalyticsManager::ReviveBy(Revive_Type::WatchVideo);
        Report(Video_Type::SpawnMore);
        break;
    case rwdAds::spinWin:
    case rwdAds::spinMain:
        // The wheel reports its own "Spin" with the way it was paid for.
        pay({});
        Report(Video_Type::Spin);
        break;
    case rwdAds::doubleDice:
    case rwdAds::spinWinBonus:
    case rwdAds::spinMainBonus:
    case rwdAds::special:
        pay({});
        break;
    }
}

void AdsManager::OnRewardedVideoClosed() {
    // A rewarded video also restarts the gap, so an interstitial does not follow straight after
    // it.
    if (interCd) interCd->BeginCoolDown();
    interTimeOut = false;
    // The box comes with the payout; a video closed before it still opens the one box it promised,
    // never a second.
    if (adsType == AdsType::Reward && curAds == rwdAds::NBox && openRwdAds) PayRewardedVideo();
}

void AdsManager::OnInterstitialShowSucceeded() {
    ++interstitialsShown;
    // The shown advert is used up, so the next one is requested at once to be ready when the gap
    // runs out.
    if (engine::AdService* ads = Ads()) ads->LoadInterstitial();
    if (interCd) interCd->BeginCoolDown();
    interTimeOut = false;
}

void AdsManager::OnInterstitialLoadFailed(const std::string& /*reason*/) {
    if (engine::AdService* ads = Ads()) ads->LoadInterstitial();
}

void AdsManager::OnInterstitialShowFailed(const std::string& /*reason*/) {
    if (engine::AdService* ads = Ads()) ads->LoadInterstitial();
}

void AdsManager::OnInterstitialClosed() {
    if (engine::AdService* ads = Ads()) ads->LoadInterstitial();
}

void AdsManager::OnBannerLoaded() {
    engine::Log::Debug("Bannder loaded succeed");
}

void AdsManager::OnBannerLoadFailed(const std::string& /*reason*/) {
    engine::Log::Debug("Bannder load failed");
    LoadBanner();
    DisplayBanner();
}
