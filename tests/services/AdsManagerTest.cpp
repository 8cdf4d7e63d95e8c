// The adverts as the player meets them: interstitials between levels, gated by the start level and the
// gap since the last full-screen advert; rewarded videos that pay once.
#include <gtest/gtest.h>

#include "engine/sdk/HouseAds.h"
#include "engine/sdk/RecordingAnalytics.h"
#include "engine/sdk/ScriptedRemoteConfig.h"
#include "engine/sdk/Services.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "services/AdsManager.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

// Tests set their wishes in settings, call Start, then act through Manager, Data and taps and read
// the result from the recording backends. The backend pointers are null until Start, so nothing
// may use them earlier.
class Ads : public gamesupport::GameOnTempSave {
protected:
    void SetUp() override {
        GameOnTempSave::SetUp();
        RewardedVideo::UseAdsPlayer();
        // Only registers the lambda, which runs when a launch builds its services. It fills the
        // three pointers, and a relaunch within one test points them at fresh backends.
        engine::Services::SetInstaller([this](engine::Services& s) {
            auto house = std::make_unique<engine::HouseAds>(s.GetEngine().MainThread(),
                                                            s.GetEngine().GetScene(), settings);
            house_ = &s.InstallAds(std::move(house));
            analytics_ =
                &s.InstallAnalytics(std::make_unique<engine::RecordingAnalytics>(s.GetEngine().MainThread()));
            remote_ = &s.InstallRemoteConfig(
                std::make_unique<engine::ScriptedRemoteConfig>(s.GetEngine().MainThread()));
        });
    }
    AdsManager& Manager() { return *h->GetScene().Find<AdsManager>(); }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    // Counts exact name matches among the events sent since the last launch.
    int EventsNamed(const std::string& name) {
        int n = 0;
        for (const auto& e : analytics_->Events())
            if (e.name == name) ++n;
        return n;
    }

    engine::HouseAds::Settings settings = [] {
        engine::HouseAds::Settings s = engine::HouseAds::InstantSettings();
        // The advert stays up after it has paid, so a test can check the payout first and the
        // close separately, with its own tap on btn_AdClose.
        s.closeWhenRewarded = false;
        return s;
    }();
    engine::HouseAds* house_ = nullptr;
    engine::RecordingAnalytics* analytics_ = nullptr;
    engine::ScriptedRemoteConfig* remote_ = nullptr;
};

TEST_F(Ads, NoInterstitialBelowTheStartLevelEvenWhenTheGapHasRunOut) {
    Start(5);
    // An open gap leaves the level, 5 against a start level of 6, as the one reason for the
    // refusal below.
    ASSERT_TRUE(Manager().interTimeOut) << "a first start opens the gate on its first counting frame";
    ASSERT_EQ(Manager().m_InterStartLevel, 6) << "the creation value stands until remote values arrive";
    Manager().DisplayInterstitial();
    h->StepFrame();
    EXPECT_EQ(house_->InterstitialsShown(), 0);
    EXPECT_EQ(house_->FullScreen(), engine::HouseAds::Showing::None);

    // The same gate at the start level shows one.
    Data().SetGameLevel(6);
    // Level 6 equals m_InterStartLevel, so this also pins the comparison as inclusive: the start
    // level itself shows adverts.
    Manager().DisplayInterstitial();
    h->StepFrame();
    EXPECT_EQ(house_->InterstitialsShown(), 1);
    EXPECT_EQ(EventsNamed("Watch_Video_Inter"), 1);
}

TEST_F(Ads, TwoLevelLoadsThirtySecondsApartWithinTheGapShowOneInterstitial) {
    Start(6);
    Manager().DisplayInterstitial();
    h->StepFrame();
    ASSERT_EQ(house_->InterstitialsShown(), 1);
    EXPECT_FALSE(Manager().interTimeOut);
    // The gap begins again at 120 s when an advert shows; the tolerance allows for the frame that
    // has already been counted.
    EXPECT_NEAR(Manager().interCd->cdTime, 120.0, 0.1);
    Tap("btn_AdClose");
    Seconds(30);
    // Only 30 of the 120 seconds have passed, so this call must be refused and the count stays at
    // 1.
    Manager().DisplayInterstitial();
    h->StepFrame();
    EXPECT_EQ(house_->InterstitialsShown(), 1);
    // Once the gap has run out the next load shows one again.
    Seconds(91);
    // 30 + 91 = 121 seconds have now been stepped, just past the gap of 120.
    Manager().DisplayInterstitial();
    h->StepFrame();
    EXPECT_EQ(house_->InterstitialsShown(), 2);
    // The manager's own count agrees with the backend's: the refused call was not counted.
    EXPECT_EQ(Manager().interstitialsShown, 2);
}

TEST_F(Ads, AfterARestartTheRunOutGapOpensOnTheFirstFrameButTheStartUpLoadShowsNone) {
    Start(6);
    Manager().DisplayInterstitial();
    h->StepFrame();
    Tap("btn_AdClose");
    h->Quit();
    // 200 s of wall time pass while the game is closed, more than the 120 s gap, so the gap has to
    // be measured across the restart.
    h->AdvanceWall(200);
    ConfigAssets::Unload();
    h->Launch();
    // Launching alone does not open the gate; it takes the frames stepped next to notice that the
    // gap is over.
    EXPECT_FALSE(Manager().interTimeOut);
    h->StepFrames(2);
    // Reads 0 although one was shown before the restart, because house_ now points at the
    // relaunched game's backend.
    EXPECT_EQ(house_->InterstitialsShown(), 0) << "none over the game's start";
    EXPECT_TRUE(Manager().interTimeOut);
    Manager().DisplayInterstitial();
    h->StepFrame();
    EXPECT_EQ(house_->InterstitialsShown(), 1);
}

TEST_F(Ads, TheStoredSwitchOffRemovesBannerAndInterstitialsButNotVideos) {
    Start(6);
    EXPECT_TRUE(house_->BannerShown());
    Data().gameData->interAds = 0;
    // The banner is already up from the start, so it is hidden first; the load and display that
    // follow must then fail to bring it back.
    Manager().HideBanner();
    Manager().LoadBanner();
    Manager().DisplayBanner();
    Manager().DisplayInterstitial();
    h->StepFrame();
    EXPECT_FALSE(house_->BannerShown());
    EXPECT_EQ(house_->InterstitialsShown(), 0);
    Tap("Btn_Shop");
    const int gems = Data().GetGem();
    Tap("btn_ClaimFreeGem");
    h->StepFrame();
    // The switch covers only the adverts the player did not ask for, so the free gem video still
    // pays its 50.
    EXPECT_EQ(Data().GetGem(), gems + 50);
}

TEST_F(Ads, AVideoDeliveringBothEndedAndRewardedPaysOnce) {
    // A precondition: with only one of the two callbacks switched on, the test could not catch a
    // double payment.
    ASSERT_TRUE(settings.endedCallback && settings.rewardedCallback);
    Start();
    Tap("Btn_Shop");
    const int gems = Data().GetGem();
    Tap("btn_ClaimFreeGem");
    h->StepFrames(2);
    EXPECT_EQ(Data().GetGem(), gems + 50);
    EXPECT_EQ(Manager().rewardedPaid, 1);
    EXPECT_EQ(EventsNamed("Watch_Video_Reward"), 1);
    // The reward's name travels as the first parameter of the last event sent.
    EXPECT_EQ(analytics_->Events().back().parameters.at(0).value,
              engine::AnalyticsValue(std::string("FreeGem")));
    // Closing it starts the interstitial gap and pays nothing more.
    Tap("btn_AdClose");
    h->StepFrame();
    EXPECT_EQ(Data().GetGem(), gems + 50);
    EXPECT_FALSE(Manager().interTimeOut);
    // A loose bound on the 120 s gap: it only has to show that the gap began again, not how many
    // frames have run since.
    EXPECT_GT(Manager().interCd->cdTime, 100.0);
}

TEST_F(Ads, AVideoClosedEarlyPaysNothingAndNoVideoShowsTheNetworkError) {
    // Must be set before Start, when the backend is built from settings. The video now needs 5 s
    // to earn its reward, which leaves time to close it early.
    settings.rewardedSeconds = 5;
    Start();
    Tap("Btn_Shop");
    const int gems = Data().GetGem();
    Tap("btn_ClaimFreeGem");
    Seconds(1);
    ASSERT_EQ(house_->FullScreen(), engine::HouseAds::Showing::Rewarded);
    Tap("btn_AdClose");
    // Closed after about 1 s; six more seconds run past the 5 s mark, so a reward still pending
    // would show up in the gems.
    Seconds(6);
    EXPECT_EQ(Data().GetGem(), gems);
    EXPECT_EQ(Manager().rewardedPaid, 0);
    EXPECT_TRUE(Visible("btn_ClaimFreeGem"));

    // From here the backend has no video to offer, so the tap must lead to the error message and
    // no payment.
    house_->SetAnswer(engine::AdAnswer::Unavailable);
    Tap("btn_ClaimFreeGem");
    EXPECT_TRUE(Visible("netWorkdError"));
    Seconds(6);
    EXPECT_EQ(Data().GetGem(), gems);
}

// The fractions tell truncation from rounding: 90.7 gives 90 rather than 91, and 3.9 gives 3
// rather than 4. With a start level of 4, the advert at level 3 below would not show.
TEST_F(Ads, RemoteValuesAreTruncatedAndTheirGapIsUsed) {
    Start(3);
    ASSERT_EQ(remote_->Waiting(), 1u) << "the analytics manager fetched after its dependency check";
    EXPECT_EQ(remote_->LastCacheAge(), 0.0);
    remote_->CompleteFetch(engine::FetchOutcome::Completed, engine::LastFetchStatus::Success,
                           {{"remote_interstitial", 90.7}, {"remote_inter_level", 3.9}});
    // The fetched values are checked only after a frame has run, which gives the main thread its
    // turn to take them over.
    h->StepFrame();
    EXPECT_EQ(Manager().maxInterTime, 90);
    EXPECT_EQ(Manager().interCd->maxCdTime, 90.0);
    EXPECT_EQ(Manager().m_InterStartLevel, 3);
    Manager().DisplayInterstitial();
    h->StepFrame();
    ASSERT_EQ(house_->InterstitialsShown(), 1);
    EXPECT_NEAR(Manager().interCd->cdTime, 90.0, 0.1);
}

// A faulted fetch arrives with no values, and the gap of 120 and start level of 6 must survive it.
TEST_F(Ads, AFailedFetchKeepsTheValuesReadBefore) {
    Start();
    remote_->CompleteFetch(engine::FetchOutcome::Faulted, engine::LastFetchStatus::Failure, {},
                           engine::FetchFailureReason::Throttled);
    h->StepFrame();
    EXPECT_EQ(Manager().maxInterTime, 120);
    EXPECT_EQ(Manager().m_InterStartLevel, 6);
}

TEST_F(Ads, SetRwdAdsTypeTakesOnlyTheThirteenRewards) {
    Start();
    Manager().SetRwdAdsType(static_cast<int>(rwdAds::spinMain));
    // Valid values run from 0 to 12, so 13 is the first one past the end. A refused value leaves
    // curAds as it was, without clamping or resetting it.
    for (int bad : {13, -1, 1000}) {
        Manager().SetRwdAdsType(bad);
        EXPECT_EQ(Manager().curAds, rwdAds::spinMain) << bad;
    }
    Manager().SetRwdAdsType(12);
    EXPECT_EQ(Manager().curAds, rwdAds::special);
}

TEST_F(Ads, EveryVideoKindMapsToItsRequest) {
    struct Case {
        const char* kind;
        AdsType type;
        rwdAds reward;
    };
    for (const Case& c :
         {Case{"upgradePrestige", AdsType::Upgrade, rwdAds::x3Gold},
          Case{"claimUnit", AdsType::ClaimVideo, rwdAds::x3Gold}, Case{"NBox", AdsType::Reward, rwdAds::NBox},
          Case{"chest", AdsType::Reward, rwdAds::chest},
          Case{"spinWinBonus", AdsType::Reward, rwdAds::spinWinBonus},
          Case{"special", AdsType::Reward, rwdAds::special}}) {
        auto r = AdsManager::RequestOf(c.kind);
        ASSERT_TRUE(r) << c.kind;
        EXPECT_EQ(r->adsType, c.type) << c.kind;
        // The reward matters only for AdsType::Reward; the x3Gold in the first two rows merely
        // fills the field and is not compared.
        if (c.type == AdsType::Reward) {
            EXPECT_EQ(r->reward, c.reward) << c.kind;
        }
    }
    // An unknown kind gives an empty result instead of some default request.
    EXPECT_FALSE(AdsManager::RequestOf("x4Gold"));
}

TEST_F(Ads, ABoxVideoOpensOneBoxWhetherOrNotTheRewardCameBeforeTheClose) {
    Start();
    int opened = 0;
    // Watched to the end: the payout opens it, the close does not open a second.
    ASSERT_TRUE(RewardedVideo::Show("NBox", [&opened] { ++opened; }));
    h->StepFrames(2);
    Tap("btn_AdClose");
    h->StepFrame();
    EXPECT_EQ(opened, 1);
    // A video whose backend sends only closed still opens the box, once.
    house_->GetSettings().endedCallback = false;
    house_->GetSettings().rewardedCallback = false;
    ASSERT_TRUE(RewardedVideo::Show("NBox", [&opened] { ++opened; }));
    h->StepFrames(2);
    Tap("btn_AdClose");
    h->StepFrames(2);
    // One box from each video, 1 + 1; a second opening on either close would make it 3 or more.
    EXPECT_EQ(opened, 2);
    // The pending request must be cleared after the close, or it would still stand when the next
    // video comes.
    EXPECT_FALSE(Manager().openRwdAds);
}

} // namespace

namespace {

// The boost and the closing of the popup both hang on the payout: nobody taps btn_AdClose here, so
// the advert itself is still up when they are checked.
TEST_F(Ads, TheDoubleManaPopupsVideoBoostsOnceAndClosesThePopup) {
    Start();
    UIManager& ui = *h->GetScene().Find<UIManager>();
    ui.OpenX2ManaSpdPopup();
    h->StepFrame();
    ASSERT_TRUE(Visible("pop_X2ManaSpd"));
    ui.X2ManaByVideo();
    h->StepFrames(2);
    GameManager& gm = *h->GetScene().Find<GameManager>();
    ASSERT_TRUE(gm.m_BoostMana);
    EXPECT_TRUE(gm.m_BoostMana->IsCooldown());
    EXPECT_FALSE(Visible("pop_X2ManaSpd"));
    EXPECT_EQ(Manager().rewardedPaid, 1);
    EXPECT_EQ(EventsNamed("Watch_Video_Reward"), 1);
}

} // namespace
