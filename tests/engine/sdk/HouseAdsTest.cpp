// The house adverts: what each kind of advert delivers, in which order and when, what the panels show,
// and what the settable answers make of loads and shows.
#include "engine/sdk/HouseAds.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/MainThreadQueue.h"
#include "engine/sdk/Services.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Writes every callback it hears, and fails when one arrives off the main thread.
class TraceListener final : public AdListener {
public:
    Trace trace;
    std::thread::id mainThread = std::this_thread::get_id();

    void OnInterstitialReady() override { Add("interstitial ready"); }
    void OnInterstitialLoadFailed(const std::string& r) override { Add("interstitial load failed: " + r); }
    void OnInterstitialOpened() override { Add("interstitial opened"); }
    void OnInterstitialShowSucceeded() override { Add("interstitial shown"); }
    void OnInterstitialShowFailed(const std::string& r) override { Add("interstitial show failed: " + r); }
    void OnInterstitialClosed() override { Add("interstitial closed"); }
    void OnRewardedVideoAvailabilityChanged(bool a) override {
        Add(a ? "video available" : "video unavailable");
    }
    void OnRewardedVideoOpened() override { Add("video opened"); }
    void OnRewardedVideoStarted() override { Add("video started"); }
    void OnRewardedVideoEnded() override { Add("video ended"); }
    void OnRewardedVideoRewarded() override { Add("video rewarded"); }
    void OnRewardedVideoShowFailed(const std::string& r) override { Add("video show failed: " + r); }
    void OnRewardedVideoClosed() override { Add("video closed"); }
    void OnBannerLoaded() override { Add("banner loaded"); }
    void OnBannerLoadFailed(const std::string& r) override { Add("banner load failed: " + r); }
    void OnBannerClicked() override { Add("banner clicked"); }

    // What arrived since the last call.
    Trace Take() {
        Trace t;
        t.swap(trace);
        return t;
    }

private:
    void Add(std::string what) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << what;
        trace.push_back(std::move(what));
    }
};

class HouseAdsTest : public ::testing::Test {
protected:
    void Start(HouseAds::Settings settings = {}) {
        harness.Launch();
        ads = &Services::Of(harness.GetEngine())
                   .InstallAds(std::make_unique<HouseAds>(harness.GetEngine().MainThread(),
                                                          harness.GetScene(), settings));
        ads->SetListener(&listener);
        ads->Init("0123abcd");
    }
    void Seconds(double s) { harness.StepFrames(static_cast<int>(s * 60 + 0.5)); }
    bool Visible(const std::string& name) {
        SceneObject* o = UiFind(harness.GetScene(), name);
        return o && UiIsVisible(*o);
    }
    std::string TextOf(const std::string& name) {
        SceneObject* o = UiFind(harness.GetScene(), name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // A tap is taken at the next frame and its callback delivered at the one after.
    void TapAndDeliver(const std::string& name) {
        ASSERT_EQ(harness.Tap(name), std::nullopt);
        harness.StepFrames(2);
    }

    Harness harness;
    HouseAds* ads = nullptr;
    TraceListener listener;
};

TEST_F(HouseAdsTest, AVideoWatchedToTheEndDeliversEndedAndRewardedThenClosedOnTheTap) {
    Start();
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    ads->ShowRewardedVideo();
    EXPECT_EQ(listener.trace, Trace{}) << "nothing is delivered inside the call";
    EXPECT_GT(harness.GetEngine().MainThread().Pending(), 0u);
    harness.StepFrame();
    EXPECT_EQ(listener.Take(), (Trace{"video opened", "video started"}));
    EXPECT_TRUE(Visible("pop_AdRewarded"));
    EXPECT_EQ(TextOf("pop_AdRewarded/txt_AdCountdown"), "Reward in 5 s");
    EXPECT_EQ(TextOf("pop_AdRewarded/txt_AdTitle"), "Advertisement");

    Seconds(4.5);
    EXPECT_EQ(listener.Take(), Trace{});
    EXPECT_EQ(TextOf("txt_AdCountdown"), "Reward in 1 s");
    Seconds(0.6);
    EXPECT_EQ(listener.Take(), (Trace{"video ended", "video rewarded"}));
    EXPECT_EQ(TextOf("txt_AdCountdown"), "Reward earned");
    EXPECT_EQ(ads->RewardedVideosCompleted(), 1);
    EXPECT_TRUE(Visible("pop_AdRewarded")) << "the player closes it";

    TapAndDeliver("btn_AdClose");
    EXPECT_EQ(listener.Take(), Trace{"video closed"});
    EXPECT_FALSE(Visible("pop_AdRewarded"));
    EXPECT_EQ(ads->FullScreen(), HouseAds::Showing::None);
    Seconds(6);
    EXPECT_EQ(listener.Take(), Trace{});
    EXPECT_EQ(ads->RewardedVideosCompleted(), 1);
}

TEST_F(HouseAdsTest, AVideoClosedEarlyDeliversOnlyClosed) {
    Start();
    ads->ShowRewardedVideo();
    Seconds(2);
    EXPECT_EQ(TextOf("txt_AdCountdown"), "Reward in 3 s");
    TapAndDeliver("pop_AdRewarded/btn_AdClose");
    Seconds(6);
    EXPECT_EQ(listener.Take(), (Trace{"video opened", "video started", "video closed"}));
    EXPECT_EQ(ads->RewardedVideosCompleted(), 0);
    EXPECT_FALSE(Visible("pop_AdRewarded"));
}

TEST_F(HouseAdsTest, TheVideoCountsRealTimeSoAPausedGameDoesNotStopIt) {
    Start();
    harness.GetEngine().TimeData().timeScale = 0;
    ads->ShowRewardedVideo();
    Seconds(5.1);
    EXPECT_EQ(listener.Take(), (Trace{"video opened", "video started", "video ended", "video rewarded"}));
}

TEST_F(HouseAdsTest, TheInterstitialCanBeClosedOnlyAfterItsCountdown) {
    Start();
    EXPECT_FALSE(ads->IsInterstitialReady()) << "nothing is loaded yet";
    ads->LoadInterstitial();
    EXPECT_TRUE(ads->IsInterstitialReady());
    ads->ShowInterstitial();
    harness.StepFrame();
    EXPECT_EQ(listener.Take(), (Trace{"interstitial ready", "interstitial opened", "interstitial shown"}));
    EXPECT_EQ(ads->InterstitialsShown(), 1);
    EXPECT_FALSE(ads->IsInterstitialReady()) << "a shown interstitial is used up";
    EXPECT_TRUE(Visible("pop_AdInterstitial"));
    EXPECT_FALSE(Visible("btn_AdClose"));
    EXPECT_EQ(TextOf("txt_AdCloseTimer"), "3");
    EXPECT_FALSE(ads->Close());

    Seconds(2.9);
    EXPECT_NE(harness.Tap("btn_AdClose"), std::nullopt) << "no close control while it counts";
    EXPECT_FALSE(Visible("btn_AdClose"));
    Seconds(0.2);
    EXPECT_TRUE(Visible("pop_AdInterstitial/btn_AdClose"));
    EXPECT_EQ(listener.Take(), Trace{});
    TapAndDeliver("btn_AdClose");
    EXPECT_EQ(listener.Take(), Trace{"interstitial closed"});
    EXPECT_FALSE(Visible("pop_AdInterstitial"));
}

TEST_F(HouseAdsTest, TheBannerSitsAtTheBottomWhileDisplayed) {
    Start();
    ads->DisplayBanner();
    EXPECT_FALSE(Visible("g_AdBanner")) << "not loaded yet";
    ads->LoadBanner({320, 35}, BannerPosition::Bottom);
    harness.StepFrame();
    EXPECT_EQ(listener.Take(), Trace{"banner loaded"});
    ASSERT_TRUE(Visible("g_AdBanner"));
    auto rect = UiLayout::Node(*UiFind(harness.GetScene(), "g_AdBanner"))->CanvasRect();
    EXPECT_FLOAT_EQ(rect.min.y, 0.0f);
    EXPECT_FLOAT_EQ(rect.max.y - rect.min.y, 105.0f);
    EXPECT_FLOAT_EQ(rect.max.x - rect.min.x, 960.0f);
    TapAndDeliver("g_AdBanner");
    EXPECT_EQ(listener.Take(), Trace{"banner clicked"});
    ads->HideBanner();
    EXPECT_FALSE(Visible("g_AdBanner"));
}

struct AnswerCase {
    AdAnswer answer;
    bool videoAvailable;
    Trace video;
    bool interstitialReady;
    Trace interstitial;
    Trace banner;
};

TEST_F(HouseAdsTest, TheAnswersDecideWhatLoadsAndShowsDo) {
    const AnswerCase cases[] = {
        {AdAnswer::Unavailable,
         false,
         {"video show failed: no rewarded video is available"},
         false,
         {"interstitial show failed: no interstitial is loaded", "interstitial load failed: no fill"},
         {"banner load failed: no fill"}},
        {AdAnswer::Fail,
         true,
         {"video show failed: the advert could not be played"},
         true,
         {"interstitial ready", "interstitial show failed: the advert could not be played"},
         {"banner load failed: the banner could not be loaded"}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(AdAnswerName(c.answer));
        HouseAds::Settings settings;
        settings.retrySeconds = 1;
        Start(settings);
        ads->SetAnswer(c.answer);
        harness.StepFrame();
        listener.Take();

        EXPECT_EQ(ads->IsRewardedVideoAvailable(), c.videoAvailable);
        ads->ShowRewardedVideo();
        harness.StepFrame();
        EXPECT_EQ(listener.Take(), c.video);

        ads->LoadInterstitial();
        EXPECT_EQ(ads->IsInterstitialReady(), c.interstitialReady);
        ads->ShowInterstitial();
        harness.StepFrame();
        Seconds(1.1); // a failed load is answered after the retry time
        EXPECT_EQ(listener.Take(), c.interstitial);

        ads->LoadBanner({320, 35}, BannerPosition::Bottom);
        ads->DisplayBanner();
        harness.StepFrame();
        EXPECT_EQ(listener.Take(), Trace{}) << "not at once";
        Seconds(1.1);
        EXPECT_EQ(listener.Take(), c.banner);

        EXPECT_FALSE(Visible("pop_AdRewarded"));
        EXPECT_FALSE(Visible("pop_AdInterstitial"));
        EXPECT_FALSE(Visible("g_AdBanner"));
        EXPECT_EQ(ads->InterstitialsShown() + ads->RewardedVideosCompleted(), 0);

        ads->SetAnswer(AdAnswer::Available);
        harness.StepFrame();
        EXPECT_EQ(listener.Take(), c.videoAvailable ? Trace{} : Trace{"video available"});
        EXPECT_TRUE(ads->IsRewardedVideoAvailable());
        harness.Quit();
    }
    for (const char* text : {"available", "unavailable", "fail"})
        EXPECT_EQ(AdAnswerName(*ParseAdAnswer(text)), std::string(text));
    EXPECT_EQ(ParseAdAnswer("sometimes"), std::nullopt);
}

TEST_F(HouseAdsTest, InstantSettingsFinishAVideoWithinOneFrame) {
    Start(HouseAds::InstantSettings());
    ads->ShowRewardedVideo();
    harness.StepFrame();
    EXPECT_EQ(listener.Take(),
              (Trace{"video opened", "video started", "video ended", "video rewarded", "video closed"}));
    EXPECT_FALSE(Visible("pop_AdRewarded"));

    // A platform SDK may send only one of the two; the settings can say which.
    ads->GetSettings().endedCallback = false;
    ads->ShowRewardedVideo();
    harness.StepFrame();
    EXPECT_EQ(listener.Take(), (Trace{"video opened", "video started", "video rewarded", "video closed"}));
    EXPECT_EQ(ads->RewardedVideosCompleted(), 2);
}

TEST_F(HouseAdsTest, ARemovedListenerHearsNothingStillQueued) {
    Start(HouseAds::InstantSettings());
    ads->ShowRewardedVideo();
    ads->SetListener(nullptr);
    harness.StepFrame();
    EXPECT_EQ(listener.Take(), Trace{});
}

TEST_F(HouseAdsTest, ASessionWithoutBannerAndInterstitialsStillOffersVideos) {
    HouseAds::Settings settings = HouseAds::InstantSettings();
    settings.bannerAndInterstitials = false;
    Start(settings);
    ads->LoadBanner({320, 35}, BannerPosition::Bottom);
    ads->DisplayBanner();
    ads->LoadInterstitial();
    ads->ShowInterstitial();
    harness.StepFrames(2);
    EXPECT_FALSE(Visible("g_AdBanner"));
    EXPECT_FALSE(Visible("pop_AdInterstitial"));
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_EQ(ads->InterstitialsShown(), 0);
    ads->ShowRewardedVideo();
    harness.StepFrame();
    EXPECT_EQ(ads->RewardedVideosCompleted(), 1);
}

TEST_F(HouseAdsTest, TheAdvertCanvasSurvivesASceneLoad) {
    Engine::RegisterScene(7, "plain", [](Scene&) {});
    Start();
    ads->ShowRewardedVideo();
    harness.StepFrame();
    harness.GetEngine().LoadScene(7);
    EXPECT_TRUE(Visible("pop_AdRewarded"));
    Seconds(5.1);
    EXPECT_EQ(ads->RewardedVideosCompleted(), 1);
}

} // namespace
} // namespace engine
