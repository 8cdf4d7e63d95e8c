/*
 * Plays the part of an advert network with adverts of its own, answering as answer_ dictates.
 * Requests change the state at once, but the listener hears of them through the main-thread queue,
 * in the order they were posted. showing_ allows one full-screen advert at a time, and Update runs
 * its countdown and the delayed load failures. An interstitial has to be loaded before each
 * showing, while a banner appears once it is both loaded and wanted, in whichever order that
 * happens.
 */
#include "engine/sdk/HouseAds.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

namespace {
const char* const kOtherAdShowing = "another advert is on screen";
const char* const kNoFill = "no fill";
const char* const kPlaybackFailed = "the advert could not be played";
} // namespace

// With these settings a rewarded video is opened, finished and closed within ShowRewardedVideo,
// and an interstitial can be closed as soon as it opens.
HouseAds::Settings HouseAds::InstantSettings() {
    Settings s;
    s.rewardedSeconds = 0;
    s.interstitialCloseSeconds = 0;
    s.retrySeconds = 0;
    s.closeWhenRewarded = true;
    return s;
}

HouseAds::HouseAds(MainThreadQueue& queue, Scene& scene, Settings settings)
    : poster_(queue),
      views_(
          scene, [this] { Close(); }, [this] { Deliver([](AdListener& l) { l.OnBannerClicked(); }); }),
      settings_(settings) {}

HouseAds::HouseAds(MainThreadQueue& queue, Scene& scene) : HouseAds(queue, scene, Settings()) {}

HouseAds::~HouseAds() = default;

void HouseAds::Deliver(Delivery delivery) {
    // The listener is read when the callback runs: one removed meanwhile hears nothing.
    poster_.Post([this, delivery = std::move(delivery)] {
        if (listener_) delivery(*listener_);
    });
}

void HouseAds::DeliverLater(Delivery delivery) {
    // Load failures wait here so that a listener which loads again from its failure callback is
    // paced by retrySeconds. Even at zero the failure goes out only with the next Update.
    delayed_.push_back({settings_.retrySeconds, std::move(delivery)});
}

void HouseAds::Init(const std::string& appKey) {
    appKey_ = appKey;
    initialized_ = true;
}

std::string HouseAds::ValidateIntegration() const {
    return std::string("house adverts: ") + (initialized_ ? "initialised" : "not initialised") +
           ", answering '" + AdAnswerName(answer_) + "'";
}

void HouseAds::LoadInterstitial() {
    // Only Unavailable, or the setting that turns these adverts off, fails a load. With Fail the
    // load succeeds and the failure comes at showing time.
    if (answer_ == AdAnswer::Unavailable || !settings_.bannerAndInterstitials) {
        interstitialLoaded_ = false;
        DeliverLater([](AdListener& l) { l.OnInterstitialLoadFailed(kNoFill); });
        return;
    }
    interstitialLoaded_ = true;
    Deliver([](AdListener& l) { l.OnInterstitialReady(); });
}

bool HouseAds::IsInterstitialReady() const {
    // The answer is checked again, so a loaded interstitial stops being ready while the answer is
    // Unavailable and is ready once more when it changes back.
    return interstitialLoaded_ && answer_ != AdAnswer::Unavailable && settings_.bannerAndInterstitials;
}

void HouseAds::ShowInterstitial() {
    // A refusal because another advert is up leaves the loaded interstitial in place for a later
    // attempt.
    if (showing_ != Showing::None) {
        Deliver([](AdListener& l) { l.OnInterstitialShowFailed(kOtherAdShowing); });
        return;
    }
    if (!IsInterstitialReady()) {
        Deliver([](AdListener& l) { l.OnInterstitialShowFailed("no interstitial is loaded"); });
        return;
    }
    // Used up before the failure test, so an attempt that fails in playback needs a new load just
    // as a successful one does.
    interstitialLoaded_ = false;
    if (answer_ == AdAnswer::Fail) {
        Deliver([](AdListener& l) { l.OnInterstitialShowFailed(kPlaybackFailed); });
        return;
    }
    // showing_ and the times have to be set before RefreshCountdown, which picks the panel by
    // showing_ and would otherwise leave the new one without its countdown.
    showing_ = Showing::Interstitial;
    total_ = remaining_ = settings_.interstitialCloseSeconds;
    ++interstitialsShown_;
    views_.ShowPanel(HouseAdViews::Panel::Interstitial);
    RefreshCountdown();
    Deliver([](AdListener& l) { l.OnInterstitialOpened(); });
    Deliver([](AdListener& l) { l.OnInterstitialShowSucceeded(); });
}

void HouseAds::LoadBanner(BannerSize size, BannerPosition position) {
    bannerSize_ = size;
    bannerPosition_ = position;
    if (answer_ != AdAnswer::Available) {
        bannerLoaded_ = false;
        const char* reason = answer_ == AdAnswer::Unavailable ? kNoFill : "the banner could not be loaded";
        // Capturing the bare pointer is enough because each reason is a string constant, which
        // outlives the delay and the queue.
        DeliverLater([reason](AdListener& l) { l.OnBannerLoadFailed(reason); });
        // A failed load also takes down a banner that was on screen.
        RefreshBanner();
        return;
    }
    bannerLoaded_ = true;
    Deliver([](AdListener& l) { l.OnBannerLoaded(); });
    RefreshBanner();
}

void HouseAds::DisplayBanner() {
    // Only the wish is recorded: called before the load has succeeded, this shows nothing yet, and
    // LoadBanner brings the strip up later.
    bannerWanted_ = true;
    RefreshBanner();
}

void HouseAds::HideBanner() {
    bannerWanted_ = false;
    RefreshBanner();
}

void HouseAds::RefreshBanner() {
    if (bannerWanted_ && bannerLoaded_ && settings_.bannerAndInterstitials) {
        views_.ShowBanner(bannerSize_, bannerPosition_);
    } else {
        views_.HideBanner();
    }
}

bool HouseAds::IsRewardedVideoAvailable() const {
    // Fail counts as available, so that the game offers the video and meets the failure on showing
    // it.
    return answer_ != AdAnswer::Unavailable;
}

void HouseAds::ShowRewardedVideo() {
    if (showing_ != Showing::None) {
        Deliver([](AdListener& l) { l.OnRewardedVideoShowFailed(kOtherAdShowing); });
        return;
    }
    if (answer_ != AdAnswer::Available) {
        const char* reason =
            answer_ == AdAnswer::Unavailable ? "no rewarded video is available" : kPlaybackFailed;
        Deliver([reason](AdListener& l) { l.OnRewardedVideoShowFailed(reason); });
        return;
    }
    showing_ = Showing::Rewarded;
    total_ = remaining_ = settings_.rewardedSeconds;
    rewardDelivered_ = false;
    views_.ShowPanel(HouseAdViews::Panel::Rewarded);
    RefreshCountdown();
    Deliver([](AdListener& l) { l.OnRewardedVideoOpened(); });
    Deliver([](AdListener& l) { l.OnRewardedVideoStarted(); });
    // Update ignores a countdown that is already at zero, so a video of no length has to finish
    // here. Opened and started are posted first, which keeps them ahead of the ended, rewarded and
    // closed events.
    if (remaining_ <= 0) FinishRewardedVideo();
}

void HouseAds::FinishRewardedVideo() {
    // The flag allows one reward per showing, and nothing happens unless a rewarded video is on
    // screen.
    if (showing_ != Showing::Rewarded || rewardDelivered_) return;
    rewardDelivered_ = true;
    // Set to zero before the refresh, so that the line reads "Reward earned" even when this is
    // called with time left.
    remaining_ = 0;
    ++rewardedCompleted_;
    RefreshCountdown();
    if (settings_.endedCallback) Deliver([](AdListener& l) { l.OnRewardedVideoEnded(); });
    if (settings_.rewardedCallback) Deliver([](AdListener& l) { l.OnRewardedVideoRewarded(); });
    if (settings_.closeWhenRewarded) Close();
}

bool HouseAds::Close() {
    if (showing_ == Showing::None) return false;
    // An interstitial refuses to close until its wait is over. A rewarded video may be closed at
    // any moment; closed with 2 seconds left, it reports only the closing and no reward.
    if (showing_ == Showing::Interstitial && remaining_ > 0) return false;
    const Showing was = showing_;
    showing_ = Showing::None;
    remaining_ = 0;
    views_.HidePanels();
    if (was == Showing::Interstitial) {
        Deliver([](AdListener& l) { l.OnInterstitialClosed(); });
    } else {
        Deliver([](AdListener& l) { l.OnRewardedVideoClosed(); });
    }
    return true;
}

void HouseAds::Update(double realDt) {
    if (!delayed_.empty()) {
        // Entries that are due are moved out first and posted in the order they were added; the
        // rest stay with their time reduced.
        std::vector<Delayed> due;
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            it->remaining -= realDt;
            if (it->remaining <= 0) {
                due.push_back(std::move(*it));
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
        for (Delayed& d : due)
            Deliver(std::move(d.delivery));
    }
    // An interstitial that has reached zero stays on screen, with nothing left to count, until
    // Close is called.
    if (showing_ == Showing::None || remaining_ <= 0) return;
    // A long frame stops at zero: 0.3 seconds left and a step of 0.5 give 0, not -0.2.
    remaining_ = std::max(0.0, remaining_ - realDt);
    RefreshCountdown();
    if (showing_ == Showing::Rewarded && remaining_ <= 0) FinishRewardedVideo();
}

void HouseAds::RefreshCountdown() {
    if (showing_ == Showing::Rewarded) views_.SetCountdown(HouseAdViews::Panel::Rewarded, remaining_, total_);
    if (showing_ == Showing::Interstitial)
        views_.SetCountdown(HouseAdViews::Panel::Interstitial, remaining_, total_);
}

void HouseAds::SetAnswer(AdAnswer answer) {
    const bool wasAvailable = IsRewardedVideoAvailable();
    answer_ = answer;
    Log::Info(std::string("house adverts now answer '") + AdAnswerName(answer) + "'");
    const bool available = IsRewardedVideoAvailable();
    // Only a change to or from Unavailable is announced; going from Available to Fail leaves
    // availability as it was. An advert already on screen is not interrupted.
    if (available != wasAvailable)
        Deliver([available](AdListener& l) { l.OnRewardedVideoAvailabilityChanged(available); });
}

} // namespace engine
