// The analytics events and their counters, on a recording backend; the remote values on the real
// worker thread.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "core/EventManager.h"
#include "engine/platform/DateTime.h"
#include "engine/sdk/RecordingAnalytics.h"
#include "engine/sdk/Services.h"
#include "game_support/GameOnTempSave.h"
#include "rewards/Spinner.h"
#include "rewards/Treasure.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/RewardedVideo.h"

namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsParameter;

// Everything is checked against the events held by recording_, which the installer sets during
// Start.
class Analytics : public gamesupport::GameOnTempSave {
protected:
    void SetUp() override {
        GameOnTempSave::SetUp();
        RewardedVideo::UseAdsPlayer();
        engine::Services::SetInstaller([this](engine::Services& s) {
            recording_ =
                &s.InstallAnalytics(std::make_unique<engine::RecordingAnalytics>(s.GetEngine().MainThread()));
            // Read while the services are being built, so a test has to set hold_ before it calls
            // Start.
            if (hold_) recording_->HoldDependencyCheck();
        });
    }
    AnalyticsManager& Manager() { return *AnalyticsManager::Instance(); }
    // Returns copies in the order sent, so index 0 is the oldest event of that name.
    std::vector<AnalyticsEvent> Named(const std::string& name) {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : recording_->Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    static AnalyticsParameter I(const char* n, int64_t v) { return {n, v}; }
    static AnalyticsParameter T(const char* n, const char* v) { return {n, std::string(v)}; }

    engine::RecordingAnalytics* recording_ = nullptr;
    bool hold_ = false;
};

TEST_F(Analytics, DaysCountFromTheFirstStartAndWrapWithinAMonth) {
    h->SetWallNow(engine::DateTime::LocalFromFields(2026, 1, 28, 10, 0, 0, 0));
    Start();
    EXPECT_EQ(h->Store().GetInt("FirstDay", -1), 28);
    EXPECT_EQ(Manager().GetDayPlayGame(), 0);
    h->Quit();
    ConfigAssets::Unload();
    // From 28 January to 3 February six calendar days pass, yet 5 is expected: the count works on
    // days of the month, and 3 - 28 + 30 = 5. FirstDay keeps the 28 of the first start.
    h->SetWallNow(engine::DateTime::LocalFromFields(2026, 2, 3, 10, 0, 0, 0));
    h->Launch();
    h->StepFrames(2);
    EXPECT_EQ(h->Store().GetInt("FirstDay", -1), 28);
    EXPECT_EQ(Manager().GetDayPlayGame(), 5);
}

TEST_F(Analytics, AWonBattleOf125SecondsSendsMinutesToLevelUpAndSecondsToEndLevel) {
    Start(4);
    Manager().FightStarted();
    Seconds(125);
    Manager().LevelWon(4, 3);
    // 125 s is sent as 2 whole minutes here and as the full 125 in End_Level. try_time is still 0,
    // since the win is added to the tries only after the event has its values.
    const std::vector<AnalyticsEvent> levelUp = {
        {"Level_Up", {I("level", 4), I("day", 0), I("try_time", 0), I("time", 2)}}};
    EXPECT_EQ(Named("Level_Up"), levelUp);
    const std::vector<AnalyticsEvent> endLevel = {
        {"End_Level",
         {I("level", 4), I("wave", 3), I("result", 1), I("time", 125), I("totalLoseOnFirstWin", 0),
          I("play_time", 125), I("day", 0)}}};
    EXPECT_EQ(Named("End_Level"), endLevel);
    EXPECT_EQ(Manager().tryAgainLevel, 1);

    // A loss reports the wave and adds nothing to the play time; tries count the battles since the fight.
    Seconds(10);
    // No new FightStarted comes before this loss, so try_time carries on from the win and reads 1.
    Manager().LevelLost(4, 2);
    EXPECT_EQ(Named("Lose_Level").at(0),
              (AnalyticsEvent{"Lose_Level", {I("level", 4), I("day", 0), I("try_time", 1), I("wave", 2)}}));
    // The 10 s before the loss are left out: play_time stays at the 125 s of the won battle.
    EXPECT_EQ(Named("End_Level").at(1).parameters.at(5), I("play_time", 125));
    EXPECT_EQ(Named("End_Level").at(1).parameters.at(2), I("result", 0));
    EXPECT_EQ(Named("End_Level").at(1).parameters.at(4), I("totalLoseOnFirstWin", 1));
}

TEST_F(Analytics, TwoSpinsSendOneAndTwoAndTenNormalBoxesSendTheirType) {
    Start(3);
    AnalyticsManager::SpinReported(Spin_Type::Gem);
    // The time parameter of a Spin is the running number of the spin, not a duration; it matches
    // the stored SpinCount, which reaches 2.
    AnalyticsManager::SpinReported(Spin_Type::Win);
    const auto spins = Named("Spin");
    ASSERT_EQ(spins.size(), 2u);
    EXPECT_EQ(spins[0],
              (AnalyticsEvent{"Spin", {I("level", 3), I("day", 0), I("time", 1), T("type", "Gem")}}));
    EXPECT_EQ(spins[1].parameters.at(2), I("time", 2));
    EXPECT_EQ(spins[1].parameters.at(3), T("type", "Win"));
    EXPECT_EQ(h->Store().GetInt("SpinCount", 0), 2);

    AnalyticsManager::OpenBox(Box_Type::Normalx10);
    const std::vector<AnalyticsEvent> box = {{"Open_Box", {T("type", "Normalx10")}}};
    EXPECT_EQ(Named("Open_Box"), box);
}

TEST_F(Analytics, NothingIsSentBeforeTheDependencyCheckAndAFailedCheckFetchesNothing) {
    // Has to come before Start, so that the check is still open when the first Revive is reported.
    hold_ = true;
    Start();
    Manager().Revive(Revive_Type::Gem);
    EXPECT_TRUE(recording_->Events().empty());
    // Even a failed check ends the waiting: initialAnalytics becomes true and later events are
    // sent. Only the remote values are skipped.
    recording_->CompleteDependencyCheck(engine::DependencyStatus::UnavailableMissing);
    h->StepFrame();
    EXPECT_TRUE(Manager().initialAnalytics);
    Manager().Revive(Revive_Type::Gem);
    const std::vector<AnalyticsEvent> revive = {{"Revive", {T("type", "Gem")}}};
    // Exactly one Revive, although two were reported: the one from before the check was dropped,
    // not kept for later.
    EXPECT_EQ(Named("Revive"), revive);
    // No defaults were registered: the ad manager keeps its creation values.
    EXPECT_EQ(AdsManager::Existing()->maxInterTime, 120);
}

// Sets no installer, unlike Analytics, so the remote values come from a file beside the save and
// not from a script.
class RemoteOnWorker : public gamesupport::GameOnTempSave {};

TEST_F(RemoteOnWorker, TheFileIsReadOnTheWorkerAndTheValuesArriveOnTheMainThread) {
    Start();
    const std::filesystem::path folder = h->Store().File().parent_path();
    std::ofstream(folder / "remote-config.json")
        << R"({"remote_interstitial": 45.9, "remote_inter_level": 2})";
    h->Quit();
    ConfigAssets::Unload();
    h->Launch();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> heardOn;
    EventManager::StartListening(AnalyticsManager::kUpdateRemoteConfigs, engine::ListenerKey::Of(&heardOn, 0),
                                 [&heardOn] { heardOn.push_back(std::this_thread::get_id()); });
    // Ends as soon as the worker reports; the bound only matters on a machine under heavy load.
    h->RunUntil([] { return AdsManager::Existing()->maxInterTime == 45; }, 600.0);
    EXPECT_EQ(AdsManager::Existing()->maxInterTime, 45);
    EXPECT_EQ(AdsManager::Existing()->m_InterStartLevel, 2);
    EXPECT_FALSE(heardOn.empty());
    for (auto id : heardOn)
        EXPECT_EQ(id, main);
}

} // namespace
