// Every persistent cooldown of the game against the wall clock: set back and forward by seconds, days,
// years and past the calendar's ends, while running, while closed (quit or killed) and while in the
// background. The time left stays within 0 ... its maximum, a time-out is reported once, and the
// payout it gates (free gem, free box, interstitial; the special-reward offer) comes once per run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventKey.h"
#include "core/EventManager.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/platform/WallClock.h"
#include "engine/sdk/HouseAds.h"
#include "engine/sdk/ScriptedRemoteConfig.h"
#include "engine/sdk/Services.h"
#include "game/ConfigAssets.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "rewards/ButtonSpecialReward.h"
#include "rewards/Treasure.h"
#include "services/AdsManager.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

constexpr double kYear = 365.25 * 86400;

struct ClockChange {
    const char* name;
    double seconds; // beyond the calendar the clock stops at 0001-01-01 or 9999-12-31
};

const ClockChange kChanges[] = {
    {"back 5 s", -5},
    {"forward 5 s", 5},
    {"back a day", -86400},
    {"forward a day", 86400},
    {"back 10 years", -10 * kYear},
    {"forward 10 years", 10 * kYear},
    {"back to year 1", -1e12},
    {"forward to year 9999", 1e12},
};

enum class Moment { Running, Background, Quit, Killed };

const char* MomentName(Moment m) {
    switch (m) {
    case Moment::Running:
        return "Running";
    case Moment::Background:
        return "Background";
    case Moment::Quit:
        return "Quit";
    case Moment::Killed:
        return "Killed";
    }
    return "?";
}

class ClockTable;

// One persistent cooldown as the player meets it.
struct Timer {
    const char* name;
    double max;
    // Restores on regained focus, so time in the background counts.
    bool followsFocus;
    const char* timeOutEvent;
    // A remote interstitial gap delivered after every start (0: no remote values arrive).
    double remoteGap;
    CoolDown* (*cd)(ClockTable&);
    // The payout as the game makes it; it starts the cooldown.
    void (*begin)(ClockTable&);
    // The player asks for the payout again through the same control; the number of payouts made.
    // Null where the control is hidden while the cooldown runs (the boost).
    int (*claim)(ClockTable&);
};

class ClockTable : public gamesupport::GameOnTempSave {
protected:
    void SetUp() override {
        GameOnTempSave::SetUp();
        engine::Services::SetInstaller([this](engine::Services& s) {
            engine::HouseAds::Settings settings = engine::HouseAds::InstantSettings();
            house_ = &s.InstallAds(std::make_unique<engine::HouseAds>(s.GetEngine().MainThread(),
                                                                      s.GetEngine().GetScene(), settings));
            remote_ = &s.InstallRemoteConfig(
                std::make_unique<engine::ScriptedRemoteConfig>(s.GetEngine().MainThread()));
        });
        // Every video is watched to its end at once.
        RewardedVideo::SetPlayer([](const std::string&, std::function<void()> onRewarded) {
            onRewarded();
            return true;
        });
    }
    void TearDown() override {
        RewardedVideo::SetPlayer({});
        GameOnTempSave::TearDown();
    }

public:
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    UIManager& Ui() { return *h->GetScene().Find<UIManager>(); }
    Treasure& Boxes() { return *h->GetScene().Find<Treasure>(); }
    GameManager& Game() { return *h->GetScene().Find<GameManager>(); }
    AdsManager& Ads() { return *h->GetScene().Find<AdsManager>(); }
    engine::HouseAds& House() { return *house_; }
    void Step(double seconds) { Seconds(seconds); }
    int GridItems() {
        WeaponManager& w = *h->GetScene().Find<WeaponManager>();
        int n = 0;
        for (int i = WeaponManager::BEGIN_INDEX_INVENTORY; i < w.SlotCount(); ++i)
            if (WeaponInventory* s = w.Slot(i); s && s->GetId() >= 0) ++n;
        return n;
    }

protected:
    // After every start: the remote values, if any, and a fresh ear on the bus.
    void Started(const Timer& t) {
        if (t.remoteGap > 0) {
            ASSERT_EQ(remote_->Waiting(), 1u);
            remote_->CompleteFetch(engine::FetchOutcome::Completed, engine::LastFetchStatus::Success,
                                   {{"remote_interstitial", t.remoteGap}});
            h->StepFrame();
        }
        timeOuts_ = 0;
        EventManager::StartListening(t.timeOutEvent, engine::ListenerKey::Custom(this, ++listener_),
                                     [this] { ++timeOuts_; });
    }
    void Relaunch(const Timer& t, bool killed, double wallSeconds) {
        if (killed)
            h->Kill();
        else
            h->Quit();
        h->AdvanceWall(wallSeconds);
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
        Started(t);
    }
    void Apply(const Timer& t, Moment m, double seconds) {
        switch (m) {
        case Moment::Running:
            h->AdvanceWall(seconds);
            h->StepFrame();
            break;
        case Moment::Background:
            h->Away(seconds);
            break;
        case Moment::Quit:
        case Moment::Killed:
            Relaunch(t, m == Moment::Killed, seconds);
            break;
        }
    }
    double Left(const Timer& t) { return t.cd(*this)->cdTime; }

    void RunCase(const Timer& t, Moment m, const ClockChange& c);

    int timeOuts_ = 0;
    engine::ScriptedRemoteConfig* remote_ = nullptr;

private:
    engine::HouseAds* house_ = nullptr;
    unsigned listener_ = 0;
};

void ClockTable::RunCase(const Timer& t, Moment m, const ClockChange& c) {
    Start(6);
    Started(t);
    t.begin(*this);
    h->StepFrame();
    if (HasFatalFailure()) return;
    ASSERT_GT(Left(t), t.max - 3) << "the payout starts the cooldown at its maximum";
    h->StepFrames(50, 0.1);
    const double before = Left(t);

    Apply(t, m, c.seconds);
    const bool counted =
        m == Moment::Quit || m == Moment::Killed || (m == Moment::Background && t.followsFocus);
    // A kill loses the last second of stamps at most; a quit or the background saves them.
    const double slack = m == Moment::Killed ? 1.2 : 0.1;
    const double after = Left(t);
    EXPECT_GE(after, 0.0);
    EXPECT_LE(after, t.max);
    if (counted && c.seconds > 0) {
        EXPECT_NEAR(after, std::max(0.0, before - c.seconds), slack) << "the time away counts";
    } else {
        EXPECT_NEAR(after, before, slack) << "a clock set back, or time that does not count, is no time";
    }

    // The next second of play: within its bounds every frame, and a run that ends reports it once.
    const bool runningAfterChange = after > 0;
    for (int frame = 0; frame < 10; ++frame) {
        h->StepFrame(0.1);
        ASSERT_GE(Left(t), 0.0);
        ASSERT_LE(Left(t), t.max);
    }
    const bool over = Left(t) == 0;
    const bool sameLaunch = m == Moment::Running || m == Moment::Background;
    EXPECT_EQ(timeOuts_, over && (sameLaunch || runningAfterChange) ? 1 : 0)
        << "time-outs heard since the last start (one raised at start-up is not heard here)";
    // A focus cycle after the time-out does not report it again.
    const int heard = timeOuts_;
    h->Away(1);
    EXPECT_EQ(timeOuts_, heard);

    if (!t.claim) return;
    const int paid = t.claim(*this);
    EXPECT_EQ(paid, over ? 1 : 0) << "a payout only once the cooldown has run out";
    EXPECT_EQ(t.claim(*this), 0) << "never twice for one cooldown";
    EXPECT_LE(Left(t), t.max);
}

// ---- the cooldowns ----------------------------------------------------------------------------------

int FreeGemClaim(ClockTable& f) {
    const int gems = f.Data().GetGem();
    f.Ui().ClaimFreeGem();
    f.Step(0.1);
    return (f.Data().GetGem() - gems) / UIManager::kFreeGemReward;
}

int FreeBoxClaim(ClockTable& f) {
    const int items = f.GridItems();
    const int gold = f.Data().GetGold();
    f.Boxes().Button_ClaimFree();
    f.Step(0.1);
    const bool paid = f.GridItems() > items || f.Data().GetGold() > gold;
    if (paid) {
        f.Step(2.5);
        f.Boxes().Claim();
    }
    return paid ? 1 : 0;
}

int InterstitialClaim(ClockTable& f) {
    const int64_t shown = f.House().InterstitialsShown();
    f.Ads().DisplayInterstitial();
    f.Step(0.1);
    f.House().Close();
    f.Step(0.1);
    return static_cast<int>(f.House().InterstitialsShown() - shown);
}

const Timer kTimers[] = {
    {"FreeGem", UIManager::kFreeGemCdTime, true, EventKey::OnSetFreeGemTimeOut, 0,
     [](ClockTable& f) -> CoolDown* { return f.Ui().m_FreeGem.get(); },
     [](ClockTable& f) { ASSERT_EQ(FreeGemClaim(f), 1); }, FreeGemClaim},
    {"FreeBox", 600, true, EventKey::OnEnableClaimNBoxUI, 0,
     [](ClockTable& f) -> CoolDown* { return f.Boxes().normalLBoxTime.get(); },
     [](ClockTable& f) { ASSERT_EQ(FreeBoxClaim(f), 1); }, FreeBoxClaim},
    {"BoostMana", 600, false, EventKey::OnSetX2ManaSpdTimeOut, 0,
     [](ClockTable& f) -> CoolDown* { return f.Game().m_BoostMana.get(); },
     [](ClockTable& f) { f.Game().SetX2ManaSpdCdBegin(); }, nullptr},
    {"Interstitial", AdsManager::kDefaultInterTime, true, EventKey::OnSetInterTimeOut, 0,
     [](ClockTable& f) -> CoolDown* { return f.Ads().interCd.get(); },
     [](ClockTable& f) { ASSERT_EQ(InterstitialClaim(f), 1); }, InterstitialClaim},
    {"InterstitialRemoteGap", 300, true, EventKey::OnSetInterTimeOut, 300,
     [](ClockTable& f) -> CoolDown* { return f.Ads().interCd.get(); },
     [](ClockTable& f) { ASSERT_EQ(InterstitialClaim(f), 1); }, InterstitialClaim},
};

struct ClockCase {
    const Timer* timer;
    Moment moment;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.timer->name << "/" << MomentName(c.moment);
}

class CoolDownClock : public ClockTable, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CoolDownClock, StaysWithinItsBoundsReportsItsTimeOutOnceAndPaysOncePerRun) {
    for (const ClockChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        RunCase(*GetParam().timer, GetParam().moment, c);
        FreshSave();
    }
}

std::vector<ClockCase> AllCases() {
    std::vector<ClockCase> out;
    for (const Timer& t : kTimers)
        for (Moment m : {Moment::Running, Moment::Background, Moment::Quit, Moment::Killed})
            out.push_back({&t, m});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Table, CoolDownClock, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.timer->name) + "_" + MomentName(info.param.moment);
});

// ---- the special-reward offer: a wall-clock counter of 30 one-second units --------------------------

class SpecialRewardClock : public ClockTable, public ::testing::WithParamInterface<Moment> {
protected:
    ButtonSpecialReward& Offer() { return *h->GetScene().Find<ButtonSpecialReward>(); }
    void ListenForTheEnd() {
        EventManager::StartListening(ButtonSpecialReward::kFullEvent,
                                     engine::ListenerKey::Custom(this, 1000 + ++ends_listener_),
                                     [this] { ++ends_; });
    }
    // 32 s of play in frames of 0.5 s (under the counter's 1 s unit): the counter within 0 ... 30 every
    // frame, and an ended offer stays ended.
    void PlayOut() {
        bool ended = !Offer().active;
        for (int frame = 0; frame < 64; ++frame) {
            h->StepFrame(0.5);
            const int value = Offer().time->m_CurrentValue;
            ASSERT_GE(value, 0);
            ASSERT_LE(value, ButtonSpecialReward::MaxValue);
            ASSERT_FALSE(ended && Offer().active) << "an ended offer came back without a win";
            ended = ended || !Offer().active;
        }
        EXPECT_FALSE(Offer().active);
        EXPECT_FALSE(Visible("btn_SR/btn"));
    }
    int ends_ = 0;
    unsigned ends_listener_ = 0;
};

TEST_P(SpecialRewardClock, TheOfferEndsOnceWithItsCounterWithinBounds) {
    const Moment m = GetParam();
    for (const ClockChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        Start(6);
        Offer().Skip();
        h->StepFrame();
        ASSERT_TRUE(Offer().active);
        ends_ = 0;
        ListenForTheEnd();
        h->StepFrames(10, 0.5);
        const int before = Offer().time->m_CurrentValue;
        ASSERT_NEAR(before, 5, 1);
        if (m == Moment::Quit || m == Moment::Killed) {
            if (m == Moment::Killed)
                h->Kill();
            else
                h->Quit();
            h->AdvanceWall(c.seconds);
            ConfigAssets::Unload();
            h->Launch();
            h->StepFrames(2);
            EXPECT_FALSE(Offer().active) << "an offer does not outlive the run it was made in";
            // The next win's offer runs its 30 s from now whichever way the clock went. Its catch-up
            // with the time since the last count may raise the end before the offer shows: not heard.
            Offer().Skip();
            ASSERT_TRUE(Offer().active);
            ends_ = 0;
            ListenForTheEnd();
            if (engine::Now().UtcTicks() == engine::DateTime::kMaxTicks) {
                // The clock stands at the calendar's end: no time passes, the offer stays up.
                h->StepFrames(64, 0.5);
                EXPECT_TRUE(Offer().active);
                EXPECT_EQ(ends_, 0);
                EXPECT_GE(Offer().time->m_CurrentValue, 0);
                EXPECT_LE(Offer().time->m_CurrentValue, ButtonSpecialReward::MaxValue);
                FreshSave();
                continue;
            }
        } else {
            if (m == Moment::Running) {
                h->AdvanceWall(c.seconds);
                h->StepFrame();
            } else {
                h->Away(c.seconds);
            }
            const int after = Offer().time->m_CurrentValue;
            if (c.seconds < 0 || c.seconds >= ButtonSpecialReward::MaxValue) {
                EXPECT_EQ(Offer().active, c.seconds < 0);
                if (c.seconds < 0) {
                    EXPECT_NEAR(after, before, 1) << "a clock set back counts nothing";
                }
            } else {
                EXPECT_NEAR(after, before + c.seconds, 1);
            }
        }
        PlayOut();
        EXPECT_EQ(ends_, 1) << "the offer's end is reported once";
        FreshSave();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialRewardClock,
                         ::testing::Values(Moment::Running, Moment::Background, Moment::Quit, Moment::Killed),
                         [](const auto& info) { return std::string(MomentName(info.param)); });

// ---- a saved remainder above the maximum -------------------------------------------------------------

// Above its maximum a remainder is what a hand-edited save or a build with a longer cooldown leaves: it
// is cut to the maximum at start-up. The interstitial's maximum comes with the remote values: until they
// arrive a remainder started under a longer remote gap is kept, then cut to the gap that arrived.
class CoolDownAboveMaximum : public ClockTable {
protected:
    void SaveRemainder(const std::string& key, const std::string& dateKey, double seconds) {
        h->Store().SetText(key, engine::RoundTripText(seconds));
        h->Store().SetText(dateKey, engine::IntText(engine::Now().ToBinary()));
        h->Store().Flush(true);
    }
    void Restart() {
        h->Kill();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
    }
};

TEST_F(CoolDownAboveMaximum, AFixedMaximumCutsTheRemainderAtStartUpWithAWarningNamingTheKey) {
    Start(6);
    SaveRemainder("freeGemCdTime", "freeGemOldDate", 10 * UIManager::kFreeGemCdTime);
    SaveRemainder("normalLBoxCdTime", "normalLBoxOldDate", 1e300);
    SaveRemainder("x2ManaSpdCdTime", "x2ManaSpdOldDate", 601);
    engine::Log::ClearLines();
    Restart();
    EXPECT_NEAR(Ui().m_FreeGem->cdTime, UIManager::kFreeGemCdTime, 0.1);
    EXPECT_NEAR(Boxes().normalLBoxTime->cdTime, 600, 0.1);
    EXPECT_NEAR(Game().m_BoostMana->cdTime, 600, 0.1);
    for (const char* key : {"freeGemCdTime", "normalLBoxCdTime", "x2ManaSpdCdTime"}) {
        bool named = false;
        for (const auto& line : engine::Log::Lines())
            named |= line.level == engine::LogLevel::Warning &&
                     line.text.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
    h->StepFrame();
    EXPECT_LE(*engine::ParseDouble(h->Store().GetText("normalLBoxCdTime")), 600.0);
}

TEST_F(CoolDownAboveMaximum, TheInterstitialKeepsItsRemainderUntilTheRemoteGapArrivesThenIsCutToIt) {
    Start(6);
    SaveRemainder("interCdTime", "interCdOldDate", 250);
    Restart();
    EXPECT_NEAR(Ads().interCd->cdTime, 250, 0.1)
        << "started under a longer remote gap than the built-in 120 s";
    ASSERT_EQ(remote_->Waiting(), 1u);
    remote_->CompleteFetch(engine::FetchOutcome::Completed, engine::LastFetchStatus::Success,
                           {{"remote_interstitial", 90}});
    h->StepFrame();
    EXPECT_LE(Ads().interCd->cdTime, 90.0);
    EXPECT_GT(Ads().interCd->cdTime, 89.0);
    // Regained focus restores from the store: the gap now final, the remainder stays cut.
    h->Away(1);
    EXPECT_LE(Ads().interCd->cdTime, 90.0);
    EXPECT_FALSE(Ads().interTimeOut);
}

TEST_F(CoolDownAboveMaximum, ARemoteGapShorterThanTheTimeLeftEndsTheWaitAtThatGap) {
    Start(6);
    ASSERT_EQ(InterstitialClaim(*this), 1);
    ASSERT_NEAR(Ads().interCd->cdTime, 120, 0.5);
    remote_->CompleteFetch(engine::FetchOutcome::Completed, engine::LastFetchStatus::Success,
                           {{"remote_interstitial", 30}});
    h->StepFrame();
    EXPECT_LE(Ads().interCd->cdTime, 30.0);
    Seconds(31);
    EXPECT_TRUE(Ads().interTimeOut);
    EXPECT_EQ(InterstitialClaim(*this), 1);
    EXPECT_EQ(InterstitialClaim(*this), 0);
}

} // namespace
