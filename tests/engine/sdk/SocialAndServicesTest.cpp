// The social service's callbacks come through the main-thread queue, and the services holder picks
// its backends from the data folder, or takes the ones a test installs.
#include <gtest/gtest.h>

#include "engine/platform/MainThreadQueue.h"
#include "engine/sdk/DesktopNotifications.h"
#include "engine/sdk/FileRemoteConfig.h"
#include "engine/sdk/HouseAds.h"
#include "engine/sdk/LocalSocial.h"
#include "engine/sdk/RecordingAnalytics.h"
#include "engine/sdk/ScriptedRemoteConfig.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/SqliteAnalytics.h"
#include "engine/testing/Harness.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Checks that LocalSocial holds its callbacks back until the main-thread queue is drained, and
// that Services picks its backends when an engine is launched. A store path gives file-backed
// services in the same folder, and no path gives ones that keep nothing on disk. An installer set
// beforehand replaces a backend in each engine made after it, and a frame then drains the queue
// for the fake.
TEST(LocalSocial, InitialisationAndVisibilityArriveThroughTheQueue) {
    MainThreadQueue queue;
    LocalSocial social(queue);
    std::vector<std::string> trace;
    // The first callback gets no result, so it has to ask IsInitialized for the outcome.
    social.Init([&] { trace.push_back(social.IsInitialized() ? "initialised" : "failed"); },
                [&](bool shown) { trace.push_back(shown ? "shown" : "hidden"); });
    EXPECT_FALSE(social.IsInitialized());
    social.SetGameVisible(false);
    social.SetGameVisible(false); // no change, no call
    EXPECT_TRUE(trace.empty());
    queue.Drain();
    social.SetGameVisible(true);
    queue.Drain();
    // Two calls with false left one "hidden", and it comes after "initialised" because the queue
    // keeps the order of the calls.
    EXPECT_EQ(trace, (std::vector<std::string>{"initialised", "hidden", "shown"}));
    social.ActivateApp();
    EXPECT_EQ(social.Activations(), 1);

    LocalSocial refusing(queue);
    refusing.SetInitSucceeds(false);
    bool completed = false;
    // A refused start still runs the completion callback, so waiting for it does not hang.
    // Visibility does not change here, so its callback can be null.
    refusing.Init([&] { completed = true; }, nullptr);
    queue.Drain();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(refusing.IsInitialized());
}

TEST(Services, TheDataFolderDecidesTheLocalBackends) {
    testsupport::TempFolder folder("services");
    EngineConfig config;
    config.storePath = folder / "save.db";
    Harness saving(config);
    saving.Launch();
    Services& s = Services::Of(saving.GetEngine());
    EXPECT_EQ(&s, &Services::Current());
    EXPECT_EQ(s.DataFolder(), folder.Path());
    // A cast to the wrong class gives null, so each check names the backend actually chosen. Where
    // the pointer is used afterwards, an ASSERT stops the test first.
    EXPECT_NE(dynamic_cast<HouseAds*>(&s.Ads()), nullptr);
    EXPECT_NE(dynamic_cast<LocalSocial*>(&s.Social()), nullptr);
    auto* analytics = dynamic_cast<SqliteAnalytics*>(&s.Analytics());
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->File(), folder / "analytics.db");
    auto* remote = dynamic_cast<FileRemoteConfig*>(&s.RemoteConfig());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->File(), folder / "remote-config.json");
    auto* notifications = dynamic_cast<DesktopNotifications*>(&s.Notifications());
    ASSERT_NE(notifications, nullptr);
    EXPECT_EQ(notifications->File(), folder / "notifications.json");
    saving.Quit();

    // Without a store path there is no data folder: analytics switches to another class, while
    // notifications keep theirs with an empty file path.
    Harness memoryOnly;
    memoryOnly.Launch();
    Services& m = Services::Of(memoryOnly.GetEngine());
    EXPECT_TRUE(m.DataFolder().empty());
    EXPECT_NE(dynamic_cast<RecordingAnalytics*>(&m.Analytics()), nullptr);
    EXPECT_TRUE(dynamic_cast<DesktopNotifications*>(&m.Notifications())->File().empty());
}

TEST(Services, AnInstallerPutsFakesIntoEveryEngineMadeLater) {
    ScriptedRemoteConfig* installed = nullptr;
    Services::SetInstaller([&](Services& s) {
        // Services owns the fake; this plain pointer is overwritten each time the installer runs,
        // so it refers to the newest engine's fake.
        installed =
            &s.InstallRemoteConfig(std::make_unique<ScriptedRemoteConfig>(s.GetEngine().MainThread()));
    });
    Harness harness;
    harness.Launch();
    Services& s = Services::Of(harness.GetEngine());
    EXPECT_EQ(&s.RemoteConfig(), installed);
    harness.Relaunch();
    // Had the installer not run again, the pointer would still hold the old engine's fake and
    // differ from the new service.
    EXPECT_EQ(&Services::Of(harness.GetEngine()).RemoteConfig(), installed) << "the new engine got a new one";
    // The installer is global and captures a local variable by reference, so it has to be removed
    // before this test returns. The engine already running keeps its fake.
    Services::SetInstaller(nullptr);

    // A frame runs the fake's callbacks in its main-thread phase.
    bool done = false;
    installed->FetchAsync(0, [&](FetchOutcome) { done = true; });
    installed->CompleteFetch(FetchOutcome::Completed, LastFetchStatus::Success);
    EXPECT_FALSE(done);
    harness.StepFrame();
    EXPECT_TRUE(done);
}

} // namespace
} // namespace engine
