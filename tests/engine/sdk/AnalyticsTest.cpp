// Analytics: events with typed parameters round-trip through analytics.db in order, a frame's events
// are one transaction, a damaged file is set aside, and the dependency check finishes on the main thread.
#include "engine/sdk/SqliteAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/platform/MainThreadQueue.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/RecordingAnalytics.h"
#include "engine/sdk/Services.h"
#include "engine/store/StoreTestFolder.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::ReadBytes;
using storetest::WriteBytes;
using ::testing::HasSubstr;
using testsupport::TempFolder;

std::vector<AnalyticsEvent> EventsIn(const fs::path& file) {
    AnalyticsLog::ReadResult read = AnalyticsLog::Read(file);
    EXPECT_TRUE(read.ok) << read.problem;
    std::vector<AnalyticsEvent> out;
    for (const RecordedAnalyticsEvent& e : read.events)
        out.push_back(e.event);
    return out;
}

const std::vector<AnalyticsEvent> kEvents = {
    {"End_Level",
     {{"level", int64_t{12}},
      {"wave", int64_t{3}},
      {"result", int64_t{1}},
      {"time", int64_t{125}},
      {"totalLoseOnFirstWin", int64_t{0}},
      {"play_time", int64_t{1} << 40},
      {"day", int64_t{-5}}}},
    {"Watch_Video_Reward", {{"watch_type", std::string("x3Gold")}}},
    // Text that looks like a number stays text; quotes and SQL stay data.
    {"Odd",
     {{"a", std::string("12")},
      {"b", std::string("it's \"x\"'); DROP TABLE events; --")},
      {"c", std::string("héllo")}}},
    {"No_Parameters", {}},
};

TEST(SqliteAnalytics, EventsRoundTripWithTypedParametersInOrder) {
    TempFolder folder("analytics");
    const fs::path file = folder / "analytics.db";
    MainThreadQueue queue;
    ManualWallClock clock(DateTime::LocalFromFields(2026, 3, 28, 9, 30, 0, 60));
    WallClock::SetCurrent(&clock);
    {
        SqliteAnalytics analytics(queue, file);
        ASSERT_TRUE(analytics.IsPersistent());
        for (const AnalyticsEvent& e : kEvents)
            analytics.LogEvent(e.name, e.parameters);
        analytics.Commit();
    }
    EXPECT_EQ(EventsIn(file), kEvents);
    {
        SqliteAnalytics again(queue, file);
        again.LogEvent("Spin", {{"time", int64_t{2}}});
    } // committed when it closes
    AnalyticsLog::ReadResult read = AnalyticsLog::Read(file);
    ASSERT_EQ(read.events.size(), kEvents.size() + 1);
    EXPECT_EQ(read.events.back().event.name, "Spin") << "appended, newest last";
    EXPECT_LT(read.events.front().id, read.events.back().id);
    EXPECT_EQ(read.events.front().time, "2026-03-28T09:30:00.0000000+01:00");
    EXPECT_EQ(AnalyticsEventText(kEvents[1]), "Watch_Video_Reward watch_type=\"x3Gold\"");
    EXPECT_EQ(AnalyticsEventText(read.events.back().event), "Spin time=2");
    EXPECT_EQ(AnalyticsEventJson(read.events.back())["parameters"][0]["value"], 2);
    WallClock::SetCurrent(nullptr);
}

TEST(SqliteAnalytics, AFramesEventsAreCommittedTogetherAtItsEnd) {
    TempFolder folder("analytics-frame");
    EngineConfig config;
    config.storePath = folder / "save.db";
    Harness harness(config);
    harness.Launch();
    Services& services = Services::Of(harness.GetEngine());
    auto* analytics = dynamic_cast<SqliteAnalytics*>(&services.Analytics());
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->File(), folder / "analytics.db");

    for (int i = 0; i < 3; ++i)
        analytics->LogEvent("Tick", {{"i", int64_t{i}}});
    EXPECT_EQ(EventsIn(analytics->File()).size(), 0u) << "nothing written before the frame ends";
    harness.StepFrame();
    EXPECT_EQ(EventsIn(analytics->File()).size(), 3u);
    EXPECT_EQ(analytics->Commits(), 1);
    harness.StepFrames(5);
    EXPECT_EQ(analytics->Commits(), 1) << "frames without events write nothing";
    analytics->LogEvent("Tock", {});
    harness.StepFrame();
    EXPECT_EQ(analytics->Commits(), 2);
    EXPECT_EQ(analytics->Pending(), 0u);
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

TEST(SqliteAnalytics, ADamagedFileIsMovedAsideAndAFreshOneStarts) {
    const DamageCase cases[] = {
        {"garbage", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a')); },
         "not an SQLite database"},
        {"another program's database",
         [](const fs::path& f) { storetest::RawExec(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, value)"); },
         "tables kv instead of events, parameters"},
        {"events table of another shape",
         [](const fs::path& f) {
             storetest::RawExec(f, "CREATE TABLE events(id INTEGER PRIMARY KEY, what TEXT);"
                                   "CREATE TABLE parameters(event, position, name, value)");
         },
         "its events table has the columns (id, what) instead of (id, time, name)"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("analytics-damage");
        const fs::path file = folder / "analytics.db";
        c.make(file);
        const std::string before = ReadBytes(file);
        MainThreadQueue queue;
        std::string message;
        SqliteAnalytics analytics(queue, file, &message);
        EXPECT_THAT(message, HasSubstr("the analytics file " + file.string() + " was damaged"));
        EXPECT_THAT(message, HasSubstr(c.reason));
        EXPECT_THAT(message, HasSubstr("moved it aside to " + file.string() + ".damaged-"));
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().rfind("analytics.db.damaged-", 0) == 0)
                aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), before) << "kept as it was found";
        EXPECT_FALSE(AnalyticsLog::Read(aside[0]).ok);
        EXPECT_THAT(AnalyticsLog::Read(aside[0]).problem, HasSubstr(aside[0].string()));

        ASSERT_TRUE(analytics.IsPersistent());
        analytics.LogEvent("After", {{"n", int64_t{1}}});
        analytics.Commit();
        EXPECT_EQ(EventsIn(file), (std::vector<AnalyticsEvent>{{"After", {{"n", int64_t{1}}}}}));
    }
}

TEST(SqliteAnalytics, TheReaderTakesAMissingFileAsNoEvents) {
    TempFolder folder("analytics-read");
    AnalyticsLog::ReadResult read = AnalyticsLog::Read(folder / "analytics.db");
    EXPECT_TRUE(read.ok);
    EXPECT_TRUE(read.events.empty());
    EXPECT_FALSE(fs::exists(folder / "analytics.db")) << "reading creates nothing";
}

TEST(SqliteAnalytics, TheDependencyCheckFinishesOnTheMainThreadAndCollectionCanStop) {
    TempFolder folder("analytics-check");
    MainThreadQueue queue;
    SqliteAnalytics analytics(queue, folder / "analytics.db");
    std::vector<DependencyStatus> results;
    const std::thread::id mainThread = std::this_thread::get_id();
    analytics.CheckDependenciesAsync([&](DependencyStatus s) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        results.push_back(s);
    });
    EXPECT_TRUE(results.empty());
    queue.Drain();
    EXPECT_EQ(results, std::vector<DependencyStatus>{DependencyStatus::Available});

    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("Dropped", {});
    EXPECT_EQ(analytics.Pending(), 0u);
}

TEST(RecordingAnalytics, TheCheckWaitsForTheResultTheTestNames) {
    MainThreadQueue queue;
    RecordingAnalytics analytics(queue);
    analytics.HoldDependencyCheck();
    std::vector<DependencyStatus> results;
    analytics.CheckDependenciesAsync([&](DependencyStatus s) { results.push_back(s); });
    queue.Drain();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(analytics.CompleteDependencyCheck(DependencyStatus::UnavailableMissing), 1u);
    EXPECT_TRUE(results.empty()) << "still through the queue";
    queue.Drain();
    EXPECT_EQ(results, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
    EXPECT_STREQ(DependencyStatusName(results[0]), "UnavailableMissing");

    analytics.LogEvent("Spin", {{"type", std::string("Gem")}});
    EXPECT_EQ(analytics.Events(), (std::vector<AnalyticsEvent>{{"Spin", {{"type", std::string("Gem")}}}}));
}

} // namespace
} // namespace engine
