// Notifications: scheduled ones survive a restart with their fire times, those that fell due while the
// game was closed are listed at start-up, due ones are shown while it runs, and notify-send gets its
// arguments as they are, without a shell.
#include "engine/sdk/DesktopNotifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/ManualWallClock.h"
#include "engine/sdk/NotifySend.h"
#include "engine/sdk/Services.h"
#include "engine/store/StoreTestFolder.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::ReadBytes;
using storetest::WriteBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::TempFolder;

// Drives the notification service through closing and reopening by building it again over the same
// JSON file, on a clock that tests move by hand. Opening separates entries still ahead from those
// that fell due, and Update hands due ones to the callback given at construction. The fixture's
// callback records the calls in place of a desktop; later tests put notify-send or a whole engine
// behind it. The current wall clock and the log lines are global, so tests set and clear them.
const NotificationChannel kChannel{"Default Channel", "Default Noti Channel", "Generic notifications", 4};

// The third and fourth fields are the small and large icon. The fifth names the channel by the
// first field of kChannel, whose importance 4 then reaches the callback.
Notification Make(const std::string& text, const std::string& data, DateTime fire) {
    return {"Brawlmore", text, "icon", "icon_0", "Default Channel", data, fire};
}

// Keeps the order of the list, so ElementsAre on the result checks order as well as content.
std::vector<std::string> DataOf(const std::vector<ScheduledNotification>& list) {
    std::vector<std::string> out;
    for (const ScheduledNotification& n : list)
        out.push_back(n.notification.data);
    return out;
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WallClock::SetCurrent(&clock);
        Log::ClearLines();
    }
    // The clock is a member of the fixture, so the global pointer to it has to go before the
    // fixture does.
    void TearDown() override { WallClock::SetCurrent(nullptr); }

    // Each call stands for one start of the game: what an earlier object scheduled can come back
    // through the file alone.
    std::unique_ptr<DesktopNotifications> Open(std::string* message = nullptr) {
        return std::make_unique<DesktopNotifications>(
            file,
            [this](const Notification& n, int importance) {
                shown.push_back(n.data + "@" + std::to_string(importance));
                return true;
            },
            message);
    }

    TempFolder folder{"notifications"};
    fs::path file = folder / "notifications.json";
    // The start has a fraction of a second, so a file that kept whole seconds would fail the
    // comparisons of fire times.
    ManualWallClock clock{DateTime::LocalFromFields(2026, 7, 10, 20, 15, 30, 120)};
    std::vector<std::string> shown;
};

TEST_F(NotificationsTest, ScheduledOnesSurviveARestartAndThoseDueMeanwhileAreListedAtStartUp) {
    // The box is due at 600 s and the gem at 14400 s. The clock stands at 300 s for the second
    // opening, when neither is due, and at 900 s for the third, when just the box is.
    const DateTime box = clock.Now().AddSeconds(600);
    const DateTime gem = clock.Now().AddSeconds(14400);
    {
        auto n = Open();
        n->RegisterChannel(kChannel);
        // The later one goes in first, so the order read back comes from the fire times and not
        // from the order of the calls.
        n->Schedule(Make("Free gem is available", "CD_FREEGEM", gem));
        n->Schedule(Make("Free loot box is available", "CD_NBOX", box));
    }
    clock.Advance(300);
    {
        auto n = Open();
        EXPECT_THAT(n->Channels(), ElementsAre(kChannel));
        const auto scheduled = n->Scheduled();
        ASSERT_EQ(scheduled.size(), 2u);
        EXPECT_EQ(scheduled[0].notification.fireTime, box) << "earliest first, to the tick";
        EXPECT_EQ(scheduled[1].notification.fireTime, gem);
        EXPECT_EQ(scheduled[1].notification.text, "Free gem is available");
        EXPECT_EQ(scheduled[1].notification.largeIcon, "icon_0");
        EXPECT_TRUE(n->MissedWhileClosed().empty());
    }
    clock.Advance(600); // the box fell due while closed
    {
        auto n = Open();
        EXPECT_THAT(DataOf(n->MissedWhileClosed()), ElementsAre("CD_NBOX"));
        EXPECT_THAT(DataOf(n->Scheduled()), ElementsAre("CD_FREEGEM"));
        EXPECT_TRUE(shown.empty()) << "listed, not shown";
        bool logged = false;
        for (const LogLine& l : Log::Lines())
            logged = logged ||
                     l.text.find("\"Free loot box is available\" (CD_NBOX) fell due at") != std::string::npos;
        EXPECT_TRUE(logged);
    }
    {
        // The clock has not moved since the last opening, so the box is gone because that opening
        // took it off the file.
        auto n = Open();
        EXPECT_TRUE(n->MissedWhileClosed().empty()) << "listed once";
        EXPECT_EQ(n->Scheduled().size(), 1u);
    }
}

TEST_F(NotificationsTest, DueOnesAreShownWhileTheGameRunsAndNeverCancelled) {
    auto n = Open();
    n->RegisterChannel(kChannel);
    const int64_t first = n->Schedule(Make("Free gem", "CD_FREEGEM", clock.Now().AddSeconds(10)));
    const int64_t second = n->Schedule(Make("Free gem", "CD_FREEGEM", clock.Now().AddSeconds(20)));
    EXPECT_NE(first, second) << "scheduling again adds another";
    n->Update(clock.Now().AddSeconds(9.9));
    EXPECT_TRUE(shown.empty());
    // One late call covers both fire times, 10 s and 20 s, and equal data does not merge them into
    // one.
    n->Update(clock.Now().AddSeconds(25));
    EXPECT_THAT(shown, ElementsAre("CD_FREEGEM@4", "CD_FREEGEM@4"));
    EXPECT_EQ(n->Shown().size(), 2u);
    EXPECT_TRUE(n->Scheduled().empty());
    n->Update(clock.Now().AddSeconds(30));
    EXPECT_EQ(shown.size(), 2u);
    // Update was given later times but the clock still stands at the start, so entries left in the
    // file would count as scheduled here, not as missed.
    EXPECT_TRUE(Open()->Scheduled().empty()) << "shown ones are off the file";
}

TEST_F(NotificationsTest, ADamagedFileIsSetAsideAndABadEntryIsSkippedByName) {
    WriteBytes(file, "{ not json");
    std::string message;
    auto n = Open(&message);
    EXPECT_THAT(message, HasSubstr(file.string() + ": malformed JSON"));
    EXPECT_THAT(message, HasSubstr("moved it aside to " + file.string() + ".damaged-"));
    EXPECT_TRUE(n->Scheduled().empty());
    n.reset();

    const std::string later = clock.Now().AddSeconds(60).ToIsoString();
    // Messages count entries from 0 while the ids start at 1, so id 2 is notifications[1]. A wrong
    // time or a wrong type drops that entry whole, and the good one before it still loads.
    WriteBytes(file, R"({"notifications": [
        {"id": 1, "fireTime": ")" +
                         later + R"(", "text": "good", "data": "A"},
        {"id": 2, "fireTime": "tomorrow", "text": "bad time"},
        {"id": 3, "fireTime": ")" +
                         later + R"(", "text": 5},
        "what"], "nextId": 4})");
    n = Open(&message);
    EXPECT_THAT(message,
                HasSubstr(file.string() + ": notifications[1].fireTime \"tomorrow\" is not a date and time"));
    EXPECT_THAT(message, HasSubstr("notifications[2].text is the number 5, not a text"));
    EXPECT_THAT(message, HasSubstr("notifications[3] is a string"));
    EXPECT_THAT(DataOf(n->Scheduled()), ElementsAre("A"));
    // Ids 2 and 3 belonged to skipped entries, yet the new id still has to lie above them.
    EXPECT_GT(n->Schedule(Make("new", "B", clock.Now())), 3) << "ids are not reused";
}

TEST(NotifySend, TheArgumentsGoAsTheyAreWithTheOptionsEnded) {
    // The title starts with a dash, so without the "--" before it notify-send would read it as
    // options. The shell syntax in the text has to come out as one unchanged argument.
    const Notification n{"-rf", "$(rm -rf ~); echo \"x\" | sh", "icon", "icon_0", "Default Channel", "", {}};
    EXPECT_THAT(NotifySend::Argv("notify-send", n, 4),
                ElementsAre("notify-send", "--urgency=normal", "--", "-rf", "$(rm -rf ~); echo \"x\" | sh"));
    EXPECT_STREQ(NotifySend::Urgency(1), "low");
    EXPECT_STREQ(NotifySend::Urgency(5), "critical");

    TempFolder folder("notify-icon");
    const fs::path icon = folder / "icon.png";
    WriteBytes(icon, "png");
    Notification withIcon = n;
    // The bare name "icon" gave no --icon argument above; the path of a file on disk does. The
    // content is not an image, so the arguments do not depend on it.
    withIcon.smallIcon = icon.string();
    EXPECT_THAT(
        NotifySend::Argv("notify-send", withIcon, 3),
        ElementsAre("notify-send", "--urgency=normal", "--icon=" + icon.string(), "--", "-rf", n.text));
}

TEST(NotifySend, AMissingProgramIsOneWarningAndNoFailure) {
    Log::ClearLines();
    NotifySend missing("brawlmore-test-no-such-notify-send");
    const Notification n{"Brawlmore", "hello", "", "", "", "", {}};
    EXPECT_FALSE(missing.Show(n, 4));
    EXPECT_FALSE(missing.Show(n, 4));
    EXPECT_EQ(missing.Spawned(), 0u);
    int warnings = 0;
    for (const LogLine& l : Log::Lines()) {
        // Comparing with 0 asks for the text at the very start of the line. Two failed calls to
        // Show must leave one such warning.
        if (l.level == LogLevel::Warning &&
            l.text.find("cannot start brawlmore-test-no-such-notify-send") == 0)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1);

    ManualWallClock clock;
    WallClock::SetCurrent(&clock);
    auto sender = std::make_shared<NotifySend>("brawlmore-test-no-such-notify-send");
    // The callback shares ownership of the sender, so it lives as long as the list can call it.
    // The empty path keeps the list off the disk.
    DesktopNotifications list({}, [sender](const Notification& x, int i) { return sender->Show(x, i); });
    // The fire time equals the time passed to Update, which already counts as due.
    list.Schedule({"Brawlmore", "due", "", "", "", "A", clock.Now()});
    list.Update(clock.Now());
    EXPECT_EQ(list.Shown().size(), 1u) << "taken off the list, not tried again";
    EXPECT_TRUE(list.Scheduled().empty());
    WallClock::SetCurrent(nullptr);
}

TEST(NotificationServices, DueOnesAreCheckedEveryFrameAgainstTheWallClock) {
    TempFolder folder("notify-frames");
    EngineConfig config;
    config.storePath = folder / "save.db";
    Harness harness(config);
    harness.Launch();
    NotificationService& n = Services::Of(harness.GetEngine()).Notifications();
    n.RegisterChannel(kChannel);
    n.Schedule(Make("soon", "A", harness.Wall().Now().AddSeconds(1)));
    EXPECT_TRUE(fs::exists(folder / "notifications.json"));
    // The fire time is 1 s ahead: 59 frames fall short of it and 61 pass it, which fits a wall
    // clock that moves about 1/60 s per frame.
    harness.StepFrames(59);
    EXPECT_TRUE(n.Shown().empty());
    harness.StepFrames(2);
    EXPECT_THAT(DataOf(n.Shown()), ElementsAre("A")) << "on a simulated clock: logged, never on the desktop";
}

} // namespace
} // namespace engine
