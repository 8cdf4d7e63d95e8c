/*
 * Lets scripts steer and inspect adverts and notifications, and adds a subcommand that prints
 * recorded analytics events. The script handlers look up the engine and its services afresh on
 * each call, so they can be registered before a game runs and hold no pointer to one across a
 * restart. An advert query answers JSON null when its source is absent and nothing at all when the
 * field is unknown. The analytics side starts no game and reads the recorded file straight from
 * the data folder.
 */
#include "app/ServiceCommands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/WallClock.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/HouseAds.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/SqliteAnalytics.h"
#include "services/AdsManager.h"

namespace {

engine::Services* CurrentServices() {
    return engine::Engine::HasCurrent() ? &engine::Services::Current() : nullptr;
}

// The cast gives null when the current advert service is of another kind; callers treat that just
// like having no engine.
engine::HouseAds* House() {
    engine::Services* s = CurrentServices();
    return s ? dynamic_cast<engine::HouseAds*>(&s->Ads()) : nullptr;
}

// Keeps the order Scheduled() gives. Without services, or with nothing scheduled, the text is
// empty rather than null.
std::string NotificationsText() {
    engine::Services* s = CurrentServices();
    if (!s) return {};
    const engine::DateTime now = engine::Now();
    std::string text;
    for (const engine::ScheduledNotification& n : s->Notifications().Scheduled()) {
        if (!text.empty()) text += ",";
        // A moment already past counts as 0, and the rest is rounded to whole seconds: 89.6
        // seconds left shows as "@90". An entry without data shows "?" before the "@".
        const double left = engine::DateTime::SecondsBetween(now, n.notification.fireTime);
        text += (n.notification.data.empty() ? std::string("?") : n.notification.data) + "@" +
                std::to_string(static_cast<long long>(std::llround(std::max(0.0, left))));
    }
    return text;
}

const char* ShowingName(engine::HouseAds::Showing showing) {
    switch (showing) {
    case engine::HouseAds::Showing::Interstitial:
        return "interstitial";
    case engine::HouseAds::Showing::Rewarded:
        return "rewarded";
    case engine::HouseAds::Showing::None:
        break;
    }
    return "none";
}

} // namespace

void AddServiceCommands(ScriptRunner& runner) {
    runner.AddCommand("ads", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 1) return "ads takes available, unavailable or fail";
        // The word is checked before the adverts are looked up, so a misspelling is reported as
        // such even when no game is there.
        const std::optional<engine::AdAnswer> answer = engine::ParseAdAnswer(a[0]);
        if (!answer) return "ads takes available, unavailable or fail, not '" + a[0] + "'";
        engine::HouseAds* house = House();
        if (!house) return "the game has no house adverts";
        house->SetAnswer(*answer);
        return std::nullopt;
    });
    runner.AddQuery("ads.", [](const std::string& field) -> std::optional<nlohmann::json> {
        AdsManager* ads = AdsManager::Existing();
        if (field == "interstitials") return ads ? nlohmann::json(ads->interstitialsShown) : nlohmann::json();
        if (field == "rewarded") return ads ? nlohmann::json(ads->rewardedPaid) : nlohmann::json();
        engine::HouseAds* house = House();
        if (field == "showing")
            return house ? nlohmann::json(ShowingName(house->FullScreen())) : nlohmann::json();
        if (field == "remaining") return house ? nlohmann::json(house->Remaining()) : nlohmann::json();
        return std::nullopt;
    });
    runner.AddQuery("notifications", [](const std::string& rest) -> std::optional<nlohmann::json> {
        // The text after the registered name arrives here, so a longer name is refused instead of
        // answering as the plain one.
        if (!rest.empty()) return std::nullopt;
        return NotificationsText();
    });
}

void AddAnalyticsCommand(CLI::App& app) {
    auto* cmd =
        app.add_subcommand("analytics", "print the analytics events a data folder recorded, newest last");
    // Shared ownership keeps both values alive after this function returns: parsing writes into
    // them later, and the callback's copies of the pointers read them.
    auto dataDir = std::make_shared<std::string>(".");
    auto json = std::make_shared<bool>(false);
    cmd->add_option("--data-dir", *dataDir, "folder of the saved progress (default: the current folder)");
    cmd->add_flag("--json", *json, "one JSON object per line");
    cmd->callback([dataDir, json] {
        // With an error code, a path that cannot be examined counts as not a folder instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_directory(*dataDir, ec)) {
            std::fprintf(stderr, "brawlmore-sim analytics: the data folder %s is not a folder\n",
                         dataDir->c_str());
            // The code tells a wrong folder (2) from a recorded file that could not be read (1).
            throw CLI::RuntimeError(2);
        }
        const std::filesystem::path file =
            std::filesystem::path(*dataDir) / engine::SqliteAnalytics::kFileName;
        engine::AnalyticsLog::ReadResult read = engine::AnalyticsLog::Read(file);
        if (!read.ok) {
            std::fprintf(stderr, "brawlmore-sim analytics: %s\n", read.problem.c_str());
            throw CLI::RuntimeError(1);
        }
        // Warnings go to standard error, so standard output holds event lines only and can be
        // piped on.
        for (const std::string& w : read.warnings)
            std::fprintf(stderr, "brawlmore-sim analytics: %s\n", w.c_str());
        for (const engine::RecordedAnalyticsEvent& e : read.events) {
            // Indent -1 keeps each object on one line, and the replace handler swaps invalid UTF-8
            // for U+FFFD where dump would otherwise throw.
            if (*json)
                std::printf("%s\n", engine::AnalyticsEventJson(e)
                                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                                        .c_str());
            else
                std::printf("%s %s\n", e.time.c_str(), engine::AnalyticsEventText(e.event).c_str());
        }
    });
}
