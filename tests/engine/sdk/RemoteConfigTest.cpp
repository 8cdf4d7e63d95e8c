// Remote configuration: the file is read on a worker thread and its values reach the caller only
// through the main-thread queue; a missing file keeps the defaults; a malformed one changes nothing
// and names the file and the member.
#include "engine/sdk/FileRemoteConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ManualWallClock.h"
#include "engine/sdk/ScriptedRemoteConfig.h"
#include "engine/store/StoreTestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::WriteBytes;
using ::testing::HasSubstr;
using testsupport::TempFolder;

// Follows a remote value through its stages: FetchAsync starts a read on a worker, the worker
// posts the result, draining the queue runs the callback on the main thread, and ActivateFetched
// makes the values visible to GetValue. Until that last step the earlier values or these defaults
// answer. Parsing is also tested alone, and a scripted variant ends its fetches on demand, with no
// file or worker. Tests set the global wall clock because fetch times and cache ages are measured
// on it.
const RemoteConfigService::Values kDefaults = {{"remote_interstitial", 120}, {"remote_inter_level", 5}};

class RemoteConfigTest : public ::testing::Test {
protected:
    // The defaults go in before any fetch, and the log is cleared so that Warnings returns what
    // this test caused.
    void SetUp() override {
        WallClock::SetCurrent(&clock);
        config.SetDefaults(kDefaults);
        Log::ClearLines();
    }
    void TearDown() override { WallClock::SetCurrent(nullptr); }

    // Fetches on the worker, waits for it without sleeping, then runs the main-thread queue.
    FetchOutcome Fetch(double cacheAge = 0) {
        // A list, not a single value, so that a callback run twice or not at all shows up in the
        // count below.
        std::vector<FetchOutcome> outcomes;
        config.FetchAsync(cacheAge, [&](FetchOutcome o) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            outcomes.push_back(o);
        });
        // The wait has to come before the drain: until the worker has posted its result, the queue
        // may be empty and the callback would not run.
        config.WaitForRead();
        queue.Drain();
        EXPECT_EQ(outcomes.size(), 1u);
        // The failed count above does not stop the test, so an empty list needs a value to return
        // instead of an index out of range.
        return outcomes.empty() ? FetchOutcome::Canceled : outcomes[0];
    }
    // Joins the warnings with one per line, so an empty result means that none was logged.
    std::string Warnings() {
        std::string out;
        for (const LogLine& l : Log::Lines()) {
            if (l.level == LogLevel::Warning) out += l.text + "\n";
        }
        return out;
    }

    TempFolder folder{"remote-config"};
    fs::path file = folder / "remote-config.json";
    ManualWallClock clock{DateTime::LocalFromFields(2026, 5, 1, 8, 0, 0, 0)};
    // Declared before config, which takes a reference to it: the queue is built first and
    // destroyed after config.
    MainThreadQueue queue;
    FileRemoteConfig config{queue, file};
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(RemoteConfigTest, TheFileIsReadOnTheWorkerAndTheValuesArriveThroughTheMainThreadQueue) {
    WriteBytes(file, R"({"remote_interstitial": 90.7, "remote_inter_level": 3})");
    EXPECT_EQ(config.GetValue("remote_interstitial"), 120) << "defaults before any fetch";

    bool done = false;
    std::thread::id deliveredOn;
    config.FetchAsync(0, [&](FetchOutcome o) {
        deliveredOn = std::this_thread::get_id();
        EXPECT_EQ(o, FetchOutcome::Completed);
        // Activating inside the callback is allowed, and it is what moves the value from 120 to
        // 90.7 during the drain.
        EXPECT_TRUE(config.ActivateFetched());
        done = true;
    });
    // The status turns to pending as soon as the fetch is asked for, without waiting for the
    // worker or the queue.
    EXPECT_EQ(config.LastFetchInfo().status, LastFetchStatus::Pending);
    config.WaitForRead();
    // A default thread id stands for no thread, so this shows that a read took place before the
    // next line compares threads.
    EXPECT_NE(config.LastReaderThread(), std::thread::id());
    EXPECT_NE(config.LastReaderThread(), mainThread) << "read on a worker thread";
    EXPECT_FALSE(done) << "the worker only posts";
    EXPECT_EQ(config.GetValue("remote_interstitial"), 120);
    // The finished read has left one entry waiting, and the value is still the default 120 until
    // it runs.
    EXPECT_EQ(queue.Pending(), 1u);

    queue.Drain();
    ASSERT_TRUE(done);
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_DOUBLE_EQ(config.GetValue("remote_interstitial"), 90.7);
    EXPECT_DOUBLE_EQ(config.GetValue("remote_inter_level"), 3);
    EXPECT_EQ(config.Source("remote_inter_level"), ValueSource::Remote);
    // A name with neither a remote value nor a default gives 0, and its source, Static, tells that
    // apart from a real 0.
    EXPECT_EQ(config.GetValue("unknown"), 0);
    EXPECT_EQ(config.Source("unknown"), ValueSource::Static);
    const FetchInfo info = config.LastFetchInfo();
    EXPECT_EQ(info.status, LastFetchStatus::Success);
    EXPECT_EQ(info.fetchTime, clock.Now());
    EXPECT_FALSE(config.ActivateFetched()) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, AMissingFileCompletesWithNoValuesAndTheDefaultsStay) {
    EXPECT_EQ(Fetch(), FetchOutcome::Completed);
    EXPECT_EQ(config.LastFetchInfo().status, LastFetchStatus::Success);
    config.ActivateFetched();
    EXPECT_EQ(config.GetValue("remote_interstitial"), 120);
    // The source shows that 120 is still the default and not a remote value that happens to be
    // equal.
    EXPECT_EQ(config.Source("remote_interstitial"), ValueSource::Default);
    EXPECT_EQ(Warnings(), "");
}

TEST_F(RemoteConfigTest, AMalformedFileChangesNothingAndNamesTheFileAndMember) {
    WriteBytes(file, R"({"remote_interstitial": 60})");
    Fetch();
    config.ActivateFetched();
    clock.Advance(30);
    // The second member is a valid 2, but the string in the first rejects the whole file, so the
    // level stays at its default 5 and the other value at the 60 fetched before.
    WriteBytes(file, R"({"remote_interstitial": "90", "remote_inter_level": 2})");
    EXPECT_EQ(Fetch(), FetchOutcome::Faulted);
    EXPECT_FALSE(config.ActivateFetched());
    EXPECT_EQ(config.GetValue("remote_interstitial"), 60) << "the values before stay";
    EXPECT_EQ(config.GetValue("remote_inter_level"), 5) << "no part of a bad file is taken";
    const FetchInfo info = config.LastFetchInfo();
    EXPECT_EQ(info.status, LastFetchStatus::Failure);
    EXPECT_EQ(info.failure, FetchFailureReason::Error);
    // The failed fetch happened 30 s after the good one and leaves its time in place; only the
    // status and the reason change.
    EXPECT_EQ(info.fetchTime, clock.Now().AddSeconds(-30)) << "the last good fetch";
    EXPECT_THAT(Warnings(), HasSubstr(file.string() +
                                      ": member \"remote_interstitial\" is a string, not a finite number"));
}

// One text to parse and a part of the message expected for it; the message may hold more than that
// part.
struct ParseCase {
    const char* text;
    const char* problem; // empty: readable
};

TEST(RemoteConfigParse, EveryMemberMustBeAFiniteNumber) {
    // The limits of a double decide two cases: 1e308 still fits, while 1e999 overflows and is
    // reported as too large. With two bad members both are named, joined by a semicolon.
    const ParseCase cases[] = {
        {R"({"a": 1, "b": -2.5, "c": 1e308})", ""},
        {"{}", ""},
        {R"({"a": null})", "f.json: member \"a\" is null, not a finite number"},
        {R"({"a": true, "b": 1})", "member \"a\" is true, not a finite number"},
        {R"({"a": {"b": 1}})", "member \"a\" is an object"},
        {R"({"a": [1]})", "member \"a\" is an array"},
        {R"({"a": 1e999})", "member \"a\" is a number too large, not a finite number"},
        {R"({"x": "1", "y": false})", "member \"x\" is a string, not a finite number; member \"y\" is false"},
        {R"([1, 2])", "f.json: the top level is not an object of numbers"},
        {"12", "the top level is not an object of numbers"},
        {R"({"a": 9)", "f.json: malformed JSON at byte"},
        {"", "malformed JSON at byte"},
    };
    for (const ParseCase& c : cases) {
        // Adds the text being parsed to a failure message, since the cases share the same checks.
        SCOPED_TRACE(c.text);
        FileRemoteConfig::Parsed p = FileRemoteConfig::Parse(c.text, "f.json");
        if (*c.problem == '\0') {
            EXPECT_EQ(p.kind, FileRemoteConfig::Parsed::Kind::Values) << p.problem;
        } else {
            EXPECT_EQ(p.kind, FileRemoteConfig::Parsed::Kind::Malformed);
            EXPECT_THAT(p.problem, HasSubstr(c.problem));
        }
    }
    EXPECT_EQ(FileRemoteConfig::Parse(R"({"a": 1, "b": -2.5})", "f.json").values,
              (RemoteConfigService::Values{{"a", 1}, {"b", -2.5}}));
}

TEST_F(RemoteConfigTest, ACacheAgeReusesARecentFetch) {
    WriteBytes(file, R"({"remote_interstitial": 90})");
    Fetch();
    config.ActivateFetched();
    WriteBytes(file, R"({"remote_interstitial": 45})");
    clock.Advance(60);
    std::vector<FetchOutcome> outcomes;
    // The last fetch is 60 s old, within the 3600 s allowed, so the 45 now in the file is not
    // read. The callback still comes through the queue with Completed, and there is nothing new to
    // activate.
    config.FetchAsync(3600, [&](FetchOutcome o) { outcomes.push_back(o); });
    EXPECT_FALSE(config.FetchInFlight()) << "nothing read";
    queue.Drain();
    EXPECT_EQ(outcomes, std::vector<FetchOutcome>{FetchOutcome::Completed});
    EXPECT_FALSE(config.ActivateFetched());
    EXPECT_EQ(config.GetValue("remote_interstitial"), 90);
    // An age of 0 accepts no earlier fetch, so the file is read again and 45 arrives.
    Fetch(0);
    config.ActivateFetched();
    EXPECT_EQ(config.GetValue("remote_interstitial"), 45);
}

TEST(ScriptedRemoteConfig, AFetchEndsWhenTheTestSaysThroughTheQueue) {
    ManualWallClock clock;
    WallClock::SetCurrent(&clock);
    MainThreadQueue queue;
    ScriptedRemoteConfig config(queue);
    config.SetDefaults(kDefaults);
    std::vector<FetchOutcome> outcomes;
    config.FetchAsync(0, [&](FetchOutcome o) { outcomes.push_back(o); });
    EXPECT_EQ(config.LastFetchInfo().status, LastFetchStatus::Pending);
    const DateTime until = clock.Now().AddSeconds(600);
    // The outcome and the status are separate: the fetch ends as Completed while its info says
    // Failure and Throttled, so callers have to look at both. The result 1 matches the one fetch
    // that was waiting.
    EXPECT_EQ(config.CompleteFetch(FetchOutcome::Completed, LastFetchStatus::Failure, {},
                                   FetchFailureReason::Throttled, until),
              1u);
    EXPECT_TRUE(outcomes.empty());
    queue.Drain();
    EXPECT_EQ(outcomes, std::vector<FetchOutcome>{FetchOutcome::Completed});
    EXPECT_EQ(config.LastFetchInfo().failure, FetchFailureReason::Throttled);
    EXPECT_EQ(config.LastFetchInfo().throttledUntil, until);

    config.FetchAsync(0, [&](FetchOutcome o) { outcomes.push_back(o); });
    // Only one of the two names gets a remote value; the other keeps answering with its default
    // 120.
    config.CompleteFetch(FetchOutcome::Completed, LastFetchStatus::Success, {{"remote_inter_level", 7.9}});
    queue.Drain();
    EXPECT_TRUE(config.ActivateFetched());
    EXPECT_DOUBLE_EQ(config.GetValue("remote_inter_level"), 7.9);
    EXPECT_EQ(config.GetValue("remote_interstitial"), 120);
    EXPECT_EQ(config.FetchesAsked(), 2u);
    WallClock::SetCurrent(nullptr);
}

} // namespace
} // namespace engine
