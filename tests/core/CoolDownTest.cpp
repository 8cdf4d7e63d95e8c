// Persistent cooldowns through restarts, background stays, clock changes and damaged saves;
// the remote-maximum variant and the plain level-timer countdown.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "core/CoolDown.h"
#include "core/CoolDownGeneral.h"
#include "core/CoolDownWithRemote.h"
#include "core/EventKey.h"
#include "core/EventManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"

namespace coretest {

// Owns one cooldown the way the game's managers do. `followsFocus`: restore on regained focus and
// save on focus loss, pause and quit (free gem, free box, interstitial); without it the owner only
// counts (boost mana).
class CooldownOwner : public engine::Component {
public:
    // The pointer is moved in, and tests then reach the same object through cd to read or
    // overwrite its fields between frames.
    CooldownOwner(std::shared_ptr<CoolDown> cd_, bool followsFocus_)
        : cd(std::move(cd_)), followsFocus(followsFocus_) {}
    std::shared_ptr<CoolDown> cd;
    bool followsFocus = false;

    // Restoring at creation puts the events for time spent closed on the bus before the first
    // frame, so the relaunch tests can count them without stepping.
    void OnCreate() override { cd->Restore(); }
    void OnUpdate() override { cd->CountingCdTime(); }
    // An owner that does not follow focus skips both halves. Time in the background is then lost
    // to it: after 30 s away FreeGem drops from 100 to 70 while BoostMana stays at 100.
    void OnApplicationFocus(bool focused) override {
        if (!followsFocus) return;
        if (focused)
            cd->Restore();
        else
            cd->Save();
    }
    // Resuming does nothing here; the restore is left to regained focus, so a return from the
    // background reports running once instead of twice.
    void OnApplicationPause(bool paused) override {
        if (followsFocus && paused) cd->Save();
    }
    // BoostMana is not saved on quit, so what survives for it is what counting frames and
    // BeginCoolDown have already stored.
    void OnApplicationQuit() override {
        if (followsFocus) cd->Save();
    }
};

// Arguments run: time-out event, running event, text event, store key for the seconds, store key
// for the date, maximum in seconds, type, and whether starting asks for a notification. 14400 s is
// four hours.
std::shared_ptr<CoolDown> FreeGem() {
    return std::make_shared<CoolDown>(EventKey::OnSetFreeGemTimeOut, EventKey::OnSetFreeGemTimeRunning,
                                      EventKey::OnSetFreeGemTimeText, "freeGemCdTime", "freeGemOldDate",
                                      14400, CdType::CD_FREEGEM, true);
}
// Here the time-out event is the one that enables claiming and the running event the one that
// disables it. The maximum of 600 s is the base for the remainders expected in the relaunch tests.
std::shared_ptr<CoolDown> NBox() {
    return std::make_shared<CoolDown>(EventKey::OnEnableClaimNBoxUI, EventKey::OnDisableClaimNBoxUI,
                                      EventKey::OnSetNBoxTimeTxt, "normalLBoxCdTime", "normalLBoxOldDate",
                                      600, CdType::CD_NBOX, true);
}
// The final false means BeginCoolDown asks for no notification, which the notification test relies
// on for its contrast with FreeGem.
std::shared_ptr<CoolDown> BoostMana() {
    return std::make_shared<CoolDown>(EventKey::OnSetX2ManaSpdTimeOut, EventKey::OnSetX2ManaSpdTimeRunning,
                                      EventKey::OnSetX2ManaSpdTimeText, "x2ManaSpdCdTime", "x2ManaSpdOldDate",
                                      600, CdType::CD_BOOSTMANA, false);
}

// The recorder is given this list, so an event a test counts has to be in it. Otherwise an
// expected count of 0 would prove nothing.
const std::vector<std::string> kEvents = {EventKey::OnSetFreeGemTimeOut,
                                          EventKey::OnSetFreeGemTimeRunning,
                                          EventKey::OnSetFreeGemTimeText,
                                          EventKey::OnEnableClaimNBoxUI,
                                          EventKey::OnDisableClaimNBoxUI,
                                          EventKey::OnSetNBoxTimeTxt,
                                          EventKey::OnSetX2ManaSpdTimeOut,
                                          EventKey::OnSetX2ManaSpdTimeRunning,
                                          EventKey::OnSetX2ManaSpdTimeText,
                                          "UpdateRemoteConfigs",
                                          "OnSetInterTimeOut",
                                          "OnSetInterTimeRunning",
                                          EventKey::OnSetLevelTimeOut,
                                          EventKey::OnSetLevelTimeText,
                                          "OnLevelRunning"};

// The bus and the recorder come before the owners, so the recorder hears their start-up events.
void BuildCooldownScene(engine::Scene& s) {
    s.CreateObject("Bus")->AddComponent<EventManager>();
    s.CreateObject("Recorder")->AddComponent<BusRecorder>(kEvents);
    // Tests look owners up by these object names through Cd(), so a renamed object needs the same
    // change there.
    s.CreateObject("FreeGem")->AddComponent<CooldownOwner>(FreeGem(), true);
    s.CreateObject("NBox")->AddComponent<CooldownOwner>(NBox(), true);
    s.CreateObject("BoostMana")->AddComponent<CooldownOwner>(BoostMana(), false);
}

// Launches the three-owner scene on a store file of its own for each test. Relaunch builds the
// scene again with new owners and a new recorder, so counts start from 0 and only the store links
// the two runs.
class CoolDownTest : public ::testing::Test {
protected:
    // Static because it runs while h is still being initialised; it needs nothing but the file
    // passed in.
    static engine::EngineConfig Config(const TempStoreFile& file) {
        engine::EngineConfig c;
        c.storePath = file.Path();
        return c;
    }
    // The scene has to be registered before Launch, which builds it and thereby runs the owners'
    // first Restore.
    void SetUp() override {
        engine::Engine::RegisterScene(0, "cooldowns", BuildCooldownScene);
        h.Launch();
    }
    // The registry is shared by the whole process. Clearing it lets the plain tests below launch
    // without these owners and add their own bus and objects.
    void TearDown() override { engine::Engine::ClearSceneRegistry(); }

    // The name must be one used in BuildCooldownScene. The reference belongs to the current scene,
    // so fetch it again after Relaunch instead of keeping it.
    CoolDown& Cd(const char* owner) {
        return *h.GetScene().FindObject(owner)->GetComponent<CooldownOwner>()->cd;
    }
    BusRecorder& Heard() { return *h.GetScene().Find<BusRecorder>(); }

    // Must stay declared before h: members are initialised in this order and destroyed in reverse,
    // so the file object exists for the harness's whole life.
    TempStoreFile file{"cooldown"};
    engine::Harness h{Config(file)};
};

TEST_F(CoolDownTest, ATimerThatNeverRanReportsOneTimeOutOnItsFirstFrame) {
    // With nothing stored, Restore is silent and leaves canClaim at 0; the time-out comes from the
    // first counting frame.
    EXPECT_TRUE(Heard().heard.empty());
    EXPECT_EQ(Cd("NBox").canClaim, 0);
    // Three frames instead of one, to show that the time-out is not repeated. An idle timer sends
    // no text events either.
    h.StepFrames(3);
    EXPECT_EQ(Heard().Count(EventKey::OnEnableClaimNBoxUI), 1);
    EXPECT_EQ(Heard().Count(EventKey::OnSetX2ManaSpdTimeOut), 1);
    EXPECT_EQ(Heard().Count(EventKey::OnSetNBoxTimeTxt), 0);
    EXPECT_EQ(Cd("NBox").canClaim, 1);
}

TEST_F(CoolDownTest, CountsDownInGameTimeAndReportsTheTimeOutOnTheFrameAfterZero) {
    CoolDown& cd = Cd("NBox");
    // The maximum has to change before BeginCoolDown, which takes the starting time from it. No
    // frame has run yet, so the idle time-out has not fired and the count below starts at 0.
    cd.maxCdTime = 1;
    cd.BeginCoolDown();
    EXPECT_TRUE(cd.IsCooldown());
    // 1 goes to 0.75, 0.5, 0.25 and 0, with one text event per frame. 0.25 is exact in binary, so
    // the fourth frame lands on 0 without rounding.
    h.StepFrames(4, 0.25);
    EXPECT_DOUBLE_EQ(cd.GetCdTimeByDigits(), 0);
    EXPECT_EQ(Heard().Count(EventKey::OnSetNBoxTimeTxt), 4);
    EXPECT_EQ(Heard().Count(EventKey::OnEnableClaimNBoxUI), 0);
    // The first of these frames finds the time at 0 and reports the time-out; the second shows it
    // is neither repeated nor followed by more text.
    h.StepFrame(0.25);
    h.StepFrame(0.25);
    EXPECT_EQ(Heard().Count(EventKey::OnEnableClaimNBoxUI), 1);
    EXPECT_EQ(Heard().Count(EventKey::OnSetNBoxTimeTxt), 4);
}

TEST_F(CoolDownTest, ClosedForLessThanTheTimeLeftCatchesUpAndReportsRunning) {
    Cd("NBox").BeginCoolDown();
    h.StepFrame();
    h.Quit();
    h.AdvanceWall(200);
    h.Relaunch();
    // 600 less one frame of about 1/60 s and 200 s closed is about 399.98; the tolerance covers
    // that frame.
    EXPECT_NEAR(Cd("NBox").cdTime, 400, 0.05);
    EXPECT_EQ(Heard().Count(EventKey::OnDisableClaimNBoxUI), 1);
    EXPECT_EQ(Heard().Count(EventKey::OnEnableClaimNBoxUI), 0);
    // About 399.98 s is cut to 399, not rounded to 400: 6 minutes and 39 seconds.
    EXPECT_EQ(Cd("NBox").GetCdTimeRemaining(), "00:06:39");
    h.StepFrame();
    // The frame before Quit sent a text event too, but the new recorder hears just the one after
    // Relaunch.
    EXPECT_EQ(Heard().Count(EventKey::OnSetNBoxTimeTxt), 1);
    EXPECT_EQ(Heard().Count(EventKey::OnEnableClaimNBoxUI), 0);
}

TEST_F(CoolDownTest, ClosedForLongerReportsTheTimeOutOnceAndNotAgain) {
    Cd("NBox").BeginCoolDown();
    h.StepFrame();
    h.Quit();
    // 700 s is more than the 600 s maximum, so Restore itself reports the time-out, before any
    // frame. The frames that follow must not report it a second time.
    h.AdvanceWall(700);
    h.Relaunch();
    EXPECT_EQ(Heard().Count(EventKey::OnEnableClaimNBoxUI), 1);
    EXPECT_EQ(Heard().Count(EventKey::OnDisableClaimNBoxUI), 0);
    EXPECT_FALSE(Cd("NBox").IsCooldown());
    h.StepFrames(3);
    EXPECT_EQ(Heard().Count(EventKey::OnEnableClaimNBoxUI), 1);
}

TEST_F(CoolDownTest, AHardKillLosesAtMostASecondOfTheCountdown) {
    Cd("NBox").BeginCoolDown();
    h.StepFrames(60); // one second of counting; the start commits at once, the stamps lazily
    h.Kill();
    h.AdvanceWall(100);
    h.Relaunch();
    // 600 less 1 s counted and 100 s closed leaves 499, as it would after an orderly quit.
    EXPECT_NEAR(Cd("NBox").cdTime, 499, 0.05);
}

TEST_F(CoolDownTest, ATimeZoneChangeWhileClosedDoesNotDistortTheWait) {
    Cd("NBox").BeginCoolDown();
    h.StepFrame();
    h.Quit();
    // An offset of 300 minutes is 18000 s, far more than the 200 s closed. Comparing local
    // readings without their offset could not give the 400 expected below.
    h.Wall().SetOffsetMinutes(-300);
    h.AdvanceWall(200);
    h.Relaunch();
    EXPECT_NEAR(Cd("NBox").cdTime, 400, 0.05);
}

TEST_F(CoolDownTest, BackgroundTimeCountsOnlyForOwnersThatRestoreOnFocus) {
    Cd("FreeGem").cdTime = 100;
    Cd("BoostMana").cdTime = 100;
    h.StepFrame();
    // A baseline is taken so that the check below measures just the events of the return, which
    // must be exactly one.
    const int runningBefore = Heard().Count(EventKey::OnSetFreeGemTimeRunning);
    h.Away(30);
    // 100 less one frame and 30 s away is about 69.98. BoostMana loses only the frame and, never
    // being restored on return, sends no running event.
    EXPECT_NEAR(Cd("FreeGem").cdTime, 70, 0.05);
    EXPECT_EQ(Heard().Count(EventKey::OnSetFreeGemTimeRunning), runningBefore + 1);
    EXPECT_NEAR(Cd("BoostMana").cdTime, 100, 0.05);
    EXPECT_EQ(Heard().Count(EventKey::OnSetX2ManaSpdTimeRunning), 0);
}

// A clock set back means no time passed: the remainder stays as saved, never cut to the maximum.
TEST_F(CoolDownTest, AClockSetBackCountsAsNoTimePassed) {
    // While closed.
    Cd("NBox").BeginCoolDown();
    // 600 frames of 0.5 s are 300 s, which leaves about half of the 600 s maximum.
    h.StepFrames(600, 0.5); // a few minutes of play
    const double saved = Cd("NBox").cdTime;
    // The remainder must be clearly below 600, or a timer wrongly refilled to its maximum could
    // pass for one that kept its remainder.
    ASSERT_LT(saved, 500);
    h.Quit();
    h.AdvanceWall(-1000);
    h.Relaunch();
    // The tolerance is much tighter than elsewhere because no frame runs between reading saved and
    // quitting.
    EXPECT_NEAR(Cd("NBox").cdTime, saved, 1e-6);
    EXPECT_EQ(Heard().Count(EventKey::OnDisableClaimNBoxUI), 1);

    // While in the background.
    Cd("FreeGem").cdTime = 100;
    h.StepFrame();
    // The jump back is longer than FreeGem's 14400 s maximum, so adding it to the remainder or
    // clamping the result would show.
    h.Away(-50000);
    EXPECT_NEAR(Cd("FreeGem").cdTime, 100, 0.05);
}

// The interstitial cooldown is built with 120 s before the remote gap arrives: a longer gap saved
// before a restart keeps its remainder.
TEST(CoolDownRestore, KeepsARemainderLongerThanTheMaximumItWasBuiltWith) {
    engine::Harness h;
    h.Launch();
    h.GetScene().CreateObject("Bus")->AddComponent<EventManager>();
    // The save is written straight into the store in the text form a cooldown reads back: seconds
    // under one key, the moment in binary form under the other.
    h.Store().SetText("interCdTime", "250");
    h.Store().SetText("interCdOldDate", engine::IntText(engine::Now().ToBinary()));
    h.AdvanceWall(10);
    CoolDownWithRemote inter("OnSetInterTimeOut", "OnSetInterTimeRunning", "interCdTime", "interCdOldDate",
                             120, CdType::CD_INTERADS, "UpdateRemoteConfigs", false);
    // 250 saved less 10 s passed is 240, twice the 120 s it was built with. Clamping to the
    // maximum here would cut the wait short.
    inter.Restore();
    EXPECT_NEAR(inter.cdTime, 240, 0.05);
    EXPECT_EQ(inter.canClaim, 0);
}

// Closed for longer than the time left: the cooldown reads and stores 0, not the overshoot.
TEST_F(CoolDownTest, ClosedForLongerThanTheTimeLeftReadsAndStoresZero) {
    Cd("BoostMana").cdTime = 300;
    // This frame writes the assigned 300 to the store; the owner does not save on quit, so without
    // it there would be nothing to catch up from.
    h.StepFrame();
    h.Quit();
    h.AdvanceWall(1000);
    h.Relaunch();
    // 300 less 1000 would be -700. The comparison is exact because the result is set to 0, not
    // approached.
    EXPECT_EQ(Cd("BoostMana").cdTime, 0.0);
    EXPECT_EQ(Heard().Count(EventKey::OnSetX2ManaSpdTimeOut), 1);
    h.StepFrame();
    EXPECT_EQ(engine::ParseDouble(h.Store().GetText("x2ManaSpdCdTime")), 0.0);
}

// The last counting frame ends on 0, not a frame's worth below it.
TEST_F(CoolDownTest, TheLastCountingFrameEndsOnZero) {
    CoolDown& cd = Cd("NBox");
    cd.maxCdTime = 1;
    cd.BeginCoolDown();
    h.StepFrames(3, 0.3);
    EXPECT_NEAR(cd.cdTime, 0.1, 1e-6); // frame times are floats
    // 0.1 less 0.3 would be -0.2; the time stops at 0, and 0 is stored in this same frame. The
    // time-out still waits for the next one.
    h.StepFrame(0.3);
    EXPECT_EQ(cd.cdTime, 0.0);
    EXPECT_EQ(engine::ParseDouble(h.Store().GetText("normalLBoxCdTime")), 0.0);
    h.StepFrame(0.3);
    EXPECT_EQ(Heard().Count(EventKey::OnEnableClaimNBoxUI), 1);
    EXPECT_EQ(cd.cdTime, 0.0);
}

// Nothing a game can do stores a time below 0 or one that is not finite.
TEST_F(CoolDownTest, NeverStoresATimeBelowZeroOrNotFinite) {
    // NaN is listed because it fails every ordering comparison, so a check for values below 0
    // would let it through; positive infinity passes such a check too.
    const double bad[] = {-700, -1e308, -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double v : bad) {
        CoolDown& cd = Cd("BoostMana");
        cd.cdTime = v;
        cd.Save();
        std::optional<double> stored = engine::ParseDouble(h.Store().GetText("x2ManaSpdCdTime"));
        // Asserted, not expected, because the next line reads the optional and must not run when
        // it is empty.
        ASSERT_TRUE(stored.has_value()) << v;
        EXPECT_EQ(*stored, 0.0) << v;
    }
}

TEST_F(CoolDownTest, StoredValuesReadBackToTheSameNumberAndMoment) {
    CoolDown& cd = Cd("NBox");
    // The sum is 0.30000000000000004 as a double. Text with too few digits would read back as 0.3
    // and fail the exact comparison.
    cd.cdTime = 0.1 + 0.2;
    cd.Save();
    const std::optional<double> seconds = engine::ParseDouble(h.Store().GetText("normalLBoxCdTime"));
    ASSERT_TRUE(seconds.has_value());
    EXPECT_EQ(*seconds, 0.1 + 0.2);

    const std::optional<int64_t> binary = engine::ParseInt64(h.Store().GetText("normalLBoxOldDate"));
    ASSERT_TRUE(binary.has_value());
    // The top two bits hold the kind, and binary 10 is local. The cast to unsigned keeps the sign
    // bit from being copied down by the shift.
    EXPECT_EQ(static_cast<uint64_t>(*binary) >> 62, 2u); // local kind
    // Exact equality works because no frame or clock change comes between Save and this call to
    // Now.
    EXPECT_EQ(engine::DateTime::FromBinary(*binary), engine::Now());
}

// One way to spoil a good save: write is applied over a valid pair, and a warning must contain
// namedKey. The name also becomes part of the test's name.
struct DamagedCooldownSave {
    const char* name;
    std::function<void(engine::KeyValueStore&)> write;
    const char* namedKey;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// otherwise a failure prints the raw bytes of the parameter.
void PrintTo(const DamagedCooldownSave& d, std::ostream* os) {
    *os << d.name;
}

class CoolDownDamagedCooldownSave : public ::testing::TestWithParam<DamagedCooldownSave> {};

TEST_P(CoolDownDamagedCooldownSave, StartsIdleWithAWarningNamingTheKey) {
    engine::Harness h;
    h.Launch();
    const std::string validDate = engine::IntText(engine::Now().ToBinary());
    // A valid pair goes in first, so each case damages one half. Left alone, 300 s with the
    // current date would restore as a running cooldown.
    h.Store().SetText("normalLBoxCdTime", "300");
    h.Store().SetText("normalLBoxOldDate", validDate);
    GetParam().write(h.Store());
    // Cleared after the damage is written, so the warning found below comes from the scene built
    // afterwards.
    engine::Log::ClearLines();

    h.GetScene().CreateObject("Bus")->AddComponent<EventManager>();
    auto* heard = h.GetScene().CreateObject("Recorder")->AddComponent<BusRecorder>(kEvents);
    // Adding the owner runs Restore, so both the damaged save and the recorder have to be in place
    // before this line.
    auto* owner = h.GetScene().CreateObject("NBox")->AddComponent<CooldownOwner>(NBox(), true);
    EXPECT_FALSE(owner->cd->IsCooldown());
    EXPECT_TRUE(heard->heard.empty());
    bool named = false;
    for (auto& line : engine::Log::Lines()) {
        named |= line.level == engine::LogLevel::Warning &&
                 line.text.find(GetParam().namedKey) != std::string::npos;
    }
    EXPECT_TRUE(named);

    // The damaged timer behaves like one that never ran: silent at start-up, then a single
    // time-out on the first frame.
    h.StepFrames(2);
    EXPECT_EQ(heard->Count(EventKey::OnEnableClaimNBoxUI), 1);
    EXPECT_TRUE(engine::ParseDouble(h.Store().GetText("normalLBoxCdTime")).has_value()); // rewritten cleanly
}

// Good seconds without a usable date are dropped as well, since the time passed cannot be worked
// out. 1e999 is above the largest double, about 1.8e308, and 4611686018427387903 is 2^62 - 1,
// which fills all the bits below the two kind bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoolDownDamagedCooldownSave,
    ::testing::Values(
        DamagedCooldownSave{"seconds not a number", [](auto& s) { s.SetText("normalLBoxCdTime", "abc"); },
                            "normalLBoxCdTime"},
        DamagedCooldownSave{"seconds with trailing text",
                            [](auto& s) { s.SetText("normalLBoxCdTime", "12abc"); }, "normalLBoxCdTime"},
        DamagedCooldownSave{"seconds stored as an int", [](auto& s) { s.SetInt("normalLBoxCdTime", 50); },
                            "normalLBoxCdTime"},
        DamagedCooldownSave{"seconds nan", [](auto& s) { s.SetText("normalLBoxCdTime", "nan"); },
                            "normalLBoxCdTime"},
        DamagedCooldownSave{"seconds inf", [](auto& s) { s.SetText("normalLBoxCdTime", "inf"); },
                            "normalLBoxCdTime"},
        DamagedCooldownSave{"seconds beyond a double",
                            [](auto& s) { s.SetText("normalLBoxCdTime", "1e999"); }, "normalLBoxCdTime"},
        DamagedCooldownSave{"date not a number", [](auto& s) { s.SetText("normalLBoxOldDate", "yesterday"); },
                            "normalLBoxOldDate"},
        DamagedCooldownSave{"date missing", [](auto& s) { s.DeleteKey("normalLBoxOldDate"); },
                            "normalLBoxOldDate"},
        DamagedCooldownSave{"date beyond the calendar",
                            [](auto& s) { s.SetText("normalLBoxOldDate", "4611686018427387903"); },
                            "normalLBoxOldDate"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "date missing" becomes
        // "date_missing". Names must stay unique after the replacement.
        std::string n = info.param.name;
        for (char& c : n)
            c = (c == ' ') ? '_' : c;
        return n;
    });

struct NegativeCooldownSave {
    const char* name;
    const char* text;
};

void PrintTo(const NegativeCooldownSave& d, std::ostream* os) {
    *os << d.name;
}

// Kept apart from the damaged saves because the outcome differs: those start idle and silent,
// while a negative time counts as a finished cooldown and reports its time-out from Restore.
class CoolDownNegativeSave : public ::testing::TestWithParam<NegativeCooldownSave> {};

// A stored time below 0 (or minus infinity) is repaired to 0 with a warning naming the key: the
// cooldown is over, its time-out is reported at start-up, and 0 is what is stored next.
TEST_P(CoolDownNegativeSave, IsRepairedToZeroWithAWarningNamingTheKey) {
    engine::Harness h;
    h.Launch();
    h.Store().SetText("x2ManaSpdCdTime", GetParam().text);
    h.Store().SetText("x2ManaSpdOldDate", engine::IntText(engine::Now().ToBinary()));
    engine::Log::ClearLines();

    h.GetScene().CreateObject("Bus")->AddComponent<EventManager>();
    auto* heard = h.GetScene().CreateObject("Recorder")->AddComponent<BusRecorder>(kEvents);
    auto* owner = h.GetScene().CreateObject("Boost")->AddComponent<CooldownOwner>(BoostMana(), false);
    EXPECT_EQ(owner->cd->cdTime, 0.0);
    // Counted before any frame, so the event can only come from Restore; the same count after two
    // frames shows that counting does not add another.
    EXPECT_EQ(heard->Count(EventKey::OnSetX2ManaSpdTimeOut), 1);
    bool named = false;
    for (auto& line : engine::Log::Lines()) {
        named |=
            line.level == engine::LogLevel::Warning && line.text.find("x2ManaSpdCdTime") != std::string::npos;
    }
    EXPECT_TRUE(named);
    h.StepFrames(2);
    EXPECT_EQ(heard->Count(EventKey::OnSetX2ManaSpdTimeOut), 1);
    EXPECT_EQ(engine::ParseDouble(h.Store().GetText("x2ManaSpdCdTime")), 0.0);
}

// Minus infinity is tried in both its short and long spelling. The names already use underscores,
// so they need no conversion.
INSTANTIATE_TEST_SUITE_P(Cases, CoolDownNegativeSave,
                         ::testing::Values(NegativeCooldownSave{"minus_700", "-700"},
                                           NegativeCooldownSave{"minus_1e308", "-1e308"},
                                           NegativeCooldownSave{"minus_inf", "-inf"},
                                           NegativeCooldownSave{"minus_infinity", "-Infinity"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoolDownNotification, StartingAsksForOneInWholeSecondsOnlyWhenNotifying) {
    engine::Harness h;
    h.Launch();
    std::vector<std::pair<CdType, int>> asked;
    // The hook is static and shared by all cooldowns. It must be put back, because the lambda
    // refers to asked, which ends with this test.
    auto saved = CoolDown::scheduleNotification;
    CoolDown::scheduleNotification = [&](CdType t, int s) { asked.emplace_back(t, s); };
    auto gem = FreeGem();
    // The fraction shows the conversion to whole seconds: 100.9 is cut to 100, not rounded to 101.
    gem->maxCdTime = 100.9;
    gem->BeginCoolDown();
    BoostMana()->BeginCoolDown();
    // Restored before the assertions, since a failed ASSERT returns at once and would leave the
    // hook in place.
    CoolDown::scheduleNotification = saved;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, CdType::CD_FREEGEM);
    EXPECT_EQ(asked[0].second, 100);
    EXPECT_EQ(gem->canClaim, 0);
}

// Sets a new maximum when the remote event arrives, like the ad manager.
class RemoteMaxSetter : public engine::Component {
public:
    // Not owned. It is set after the component is added, and must be set before the event is
    // raised because Apply uses it unchecked.
    CoolDownWithRemote* cd = nullptr;
    // -1 is no valid remaining time, so it tells an event that never arrived apart from one that
    // arrived at 0.
    double seenAtEvent = -1;
    void OnEnable() override {
        EventManager::StartListening("UpdateRemoteConfigs", this, &RemoteMaxSetter::Apply);
    }
    // Event, object and method must match those given to StartListening for the same registration
    // to be removed.
    void OnDisable() override {
        EventManager::StopListening("UpdateRemoteConfigs", this, &RemoteMaxSetter::Apply);
    }
    void Apply() {
        // Read before the maximum is changed, so it records the time as the event found it.
        seenAtEvent = cd->cdTime;
        cd->SetMaxTime(static_cast<int>(300.7));
    }
};

TEST(CoolDownWithRemote, RaisesItsRemoteEventBeforeReadingTheMaximum) {
    engine::Harness h;
    h.Launch();
    h.GetScene().CreateObject("Bus")->AddComponent<EventManager>();
    CoolDownWithRemote inter("OnSetInterTimeOut", "OnSetInterTimeRunning", "interCdTime", "interCdOldDate",
                             120, CdType::CD_INTERADS, "UpdateRemoteConfigs", false);
    auto* setter = h.GetScene().CreateObject("Ads")->AddComponent<RemoteMaxSetter>();
    setter->cd = &inter;
    inter.Restore();
    EXPECT_EQ(inter.cdTime, 0);
    // The event comes first: Apply sees 0 and sets the maximum to 300, and then the cooldown
    // starts from 300 instead of the 120 it was built with.
    inter.BeginCoolDown();
    EXPECT_EQ(setter->seenAtEvent, 0);
    EXPECT_DOUBLE_EQ(inter.cdTime, 300);
    // This variant's constructor takes no text event, so the inherited name stays empty.
    EXPECT_EQ(inter.cdTimeTextEventStr, "");
}

// Drives a timer that has no store keys and so starts fresh each time. The reset at creation
// leaves it idle.
class LevelTimerOwner : public engine::Component {
public:
    CoolDownGeneral timer{EventKey::OnSetLevelTimeOut, "OnLevelRunning", EventKey::OnSetLevelTimeText, 1.0};
    void OnCreate() override { timer.ResetCoolDown(); }
    void OnUpdate() override { timer.CountingCdTime(); }
};

TEST(CoolDownGeneral, IdleRunningAndBackByTimeOutOrSilentReset) {
    engine::Harness h;
    h.Launch();
    h.GetScene().CreateObject("Bus")->AddComponent<EventManager>();
    auto* heard = h.GetScene().CreateObject("Recorder")->AddComponent<BusRecorder>(kEvents);
    auto* owner = h.GetScene().CreateObject("Game")->AddComponent<LevelTimerOwner>();
    CoolDownGeneral& t = owner->timer;

    // Unlike the persistent cooldown, an idle level timer reports no time-out on its first frame.
    h.StepFrames(3, 0.25);
    EXPECT_TRUE(heard->heard.empty());

    t.BeginCoolDown();
    EXPECT_EQ(t.GetCdTimeRemainingByString(2), "00:01");
    h.StepFrames(4, 0.25);
    EXPECT_EQ(heard->Count(EventKey::OnSetLevelTimeText), 4);
    EXPECT_EQ(heard->Count(EventKey::OnSetLevelTimeOut), 0);
    // The first of these frames reports the time-out and returns the timer to idle; the other two
    // must stay silent.
    h.StepFrames(3, 0.25);
    EXPECT_EQ(heard->Count(EventKey::OnSetLevelTimeOut), 1);
    EXPECT_FALSE(t.m_IsCoolDown);
    EXPECT_EQ(t.GetCdTimeByDigits(), 0);

    t.BeginCoolDown();
    h.StepFrame(0.25);
    // Stops the second run with about 0.75 s left. The six frames after it cover 1.5 s, enough for
    // a time-out to show if the reset had not ended the countdown.
    t.ResetCoolDown();
    h.StepFrames(6, 0.25);
    EXPECT_EQ(heard->Count(EventKey::OnSetLevelTimeOut), 1);
    // Four text events from the first run and one from the single frame before the reset.
    EXPECT_EQ(heard->Count(EventKey::OnSetLevelTimeText), 5);
    EXPECT_EQ(heard->Count("OnLevelRunning"), 0);
}

// The level timer's last frame ends on 0: game.levelTime never shows a value below it.
TEST(CoolDownGeneral, TheLastCountingFrameEndsOnZero) {
    engine::Harness h;
    h.Launch();
    h.GetScene().CreateObject("Bus")->AddComponent<EventManager>();
    auto* heard = h.GetScene().CreateObject("Recorder")->AddComponent<BusRecorder>(kEvents);
    auto* owner = h.GetScene().CreateObject("Game")->AddComponent<LevelTimerOwner>();
    CoolDownGeneral& t = owner->timer;
    t.BeginCoolDown();
    // The time goes 0.7, 0.4, 0.1 and then 0 instead of -0.2. The frame that is cut short still
    // sends its text event, and the time-out follows on the fifth.
    for (int i = 0; i < 4; ++i) {
        h.StepFrame(0.3);
        EXPECT_GE(t.GetCdTimeByDigits(), 0.0) << "frame " << i;
    }
    EXPECT_EQ(t.GetCdTimeByDigits(), 0.0);
    EXPECT_EQ(heard->Count(EventKey::OnSetLevelTimeText), 4);
    EXPECT_EQ(heard->Count(EventKey::OnSetLevelTimeOut), 0);
    h.StepFrame(0.3);
    EXPECT_EQ(heard->Count(EventKey::OnSetLevelTimeOut), 1);
}

} // namespace coretest
