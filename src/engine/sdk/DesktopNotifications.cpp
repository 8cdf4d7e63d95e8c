/*
 * Keeps channels and pending notifications in a JSON file and hands each notification to a
 * presenter once its time has come. The constructor loads the file and splits off what fell due
 * while nothing was running; the rest waits in scheduled_ until Update moves it to shown_. Changes
 * to the channels or the pending list rewrite the whole file through Save. With an empty path
 * everything works in memory only.
 */
#include "engine/sdk/DesktopNotifications.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/store/SqliteFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Logs the text and, if the caller gave a message, adds it there on a line of its own, so several
// reports from one load are all kept.
void Report(LogLevel level, const std::string& text, std::string* message) {
    Log::Write(level, text);
    if (!message) return;
    if (!message->empty()) *message += '\n';
    *message += text;
}

// Equal times fall back to the id, so notifications due at the same instant come in the order they
// were scheduled.
bool EarlierFirst(const ScheduledNotification& a, const ScheduledNotification& b) {
    const int64_t ta = a.notification.fireTime.UtcTicks();
    const int64_t tb = b.notification.fireTime.UtcTicks();
    return ta != tb ? ta < tb : a.id < b.id;
}

std::string Describe(const ScheduledNotification& n) {
    std::string out = "notification " + std::to_string(n.id) + " \"" + n.notification.text + "\"";
    if (!n.notification.data.empty()) out += " (" + n.notification.data + ")";
    return out;
}

// A text member: absent reads as empty; anything but a string is the reason for skipping the entry.
bool TextMember(const json& entry, const char* member, std::string& out, std::string& why) {
    const auto it = entry.find(member);
    if (it == entry.end()) return true;
    if (!it->is_string()) {
        why = std::string(member) + " is " + json_detail::Describe(*it) + ", not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Unlike a text member, an id must be present: 0, 1.5 and "7" are all refused. The type is tested
// before the value is read, because reading a number from a text would throw.
bool IdMember(const json& entry, const char* member, int64_t& out, std::string& why) {
    const auto it = entry.find(member);
    if (it == entry.end() || !it->is_number_integer() || it->get<int64_t>() < 1) {
        why = std::string(member) +
              (it == entry.end() ? " is missing" : " is " + json_detail::Describe(*it)) +
              ", not a whole number from 1";
        return false;
    }
    out = it->get<int64_t>();
    return true;
}

// An absent importance leaves the value the channel struct starts with.
bool ReadChannel(const json& entry, NotificationChannel& c, std::string& why) {
    if (!entry.is_object()) {
        why = "is " + json_detail::Describe(entry) + ", not an object";
        return false;
    }
    if (!TextMember(entry, "id", c.id, why) || !TextMember(entry, "name", c.name, why) ||
        !TextMember(entry, "description", c.description, why))
        return false;
    const auto importance = entry.find("importance");
    if (importance != entry.end()) {
        if (!importance->is_number_integer()) {
            why = "importance is " + json_detail::Describe(*importance) + ", not a whole number";
            return false;
        }
        c.importance = importance->get<int>();
    }
    return true;
}

// Fills `s` as it goes, so after false it may be half read and must be dropped. Each false return
// also sets `why`, which Load depends on.
bool ReadNotification(const json& entry, ScheduledNotification& s, std::string& why) {
    if (!entry.is_object()) {
        why = "is " + json_detail::Describe(entry) + ", not an object";
        return false;
    }
    Notification& n = s.notification;
    if (!IdMember(entry, "id", s.id, why)) return false;
    std::string fire;
    if (!TextMember(entry, "fireTime", fire, why)) return false;
    const std::optional<DateTime> time = DateTime::ParseIso(fire);
    if (!time) {
        why = "fireTime \"" + fire + "\" is not a date and time";
        return false;
    }
    n.fireTime = *time;
    return TextMember(entry, "title", n.title, why) && TextMember(entry, "text", n.text, why) &&
           TextMember(entry, "smallIcon", n.smallIcon, why) &&
           TextMember(entry, "largeIcon", n.largeIcon, why) && TextMember(entry, "channel", n.channel, why) &&
           TextMember(entry, "data", n.data, why);
}

} // namespace

DesktopNotifications::DesktopNotifications(fs::path file, Presenter presenter, std::string* message)
    : file_(std::move(file)), presenter_(std::move(presenter)) {
    // Emptied first because Report only appends.
    if (message) message->clear();
    Load(message);
    const int64_t now = Now().UtcTicks();
    // Moves everything due at or before now to the front and keeps the file's order within both
    // groups; firstLater marks where the waiting ones begin.
    const auto firstLater = std::stable_partition(scheduled_.begin(), scheduled_.end(), [now](const auto& s) {
        return s.notification.fireTime.UtcTicks() <= now;
    });
    missed_.assign(scheduled_.begin(), firstLater);
    scheduled_.erase(scheduled_.begin(), firstLater);
    std::sort(missed_.begin(), missed_.end(), EarlierFirst);
    for (const ScheduledNotification& n : missed_)
        Log::Info(Describe(n) + " fell due at " + n.notification.fireTime.ToIsoString() +
                  " while the game was closed");
    // Takes the missed ones out of the file, or the next start would report them again.
    if (!missed_.empty()) Save();
}

// Two levels of damage are told apart. If the text does not parse or is not an object, the whole
// file is set aside and nothing is loaded; if only one list or entry is wrong, that part is
// skipped and the rest is kept. A file that does not exist is no damage and gives no report.
void DesktopNotifications::Load(std::string* message) {
    std::error_code ec;
    if (file_.empty() || !fs::exists(file_, ec)) return;
    const std::string name = file_.string();
    std::ifstream in(file_, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Result<json> parsed = ParseJsonText(text, name);
    std::string damage;
    if (!parsed) {
        damage = parsed.error();
    } else if (!parsed.value().is_object()) {
        damage = name + ": the top level is " + json_detail::Describe(parsed.value()) + ", not an object";
    }
    // Moved away because the next Save renames a new list over this path, which would destroy the
    // damaged content.
    if (!damage.empty()) {
        fs::path aside;
        std::string error;
        if (sqlite::SetAside(file_, aside, error)) {
            Report(LogLevel::Warning,
                   "the notification file was damaged: " + damage + "; moved it aside to " + aside.string() +
                       " and started with no notifications",
                   message);
        } else {
            Report(LogLevel::Warning,
                   "the notification file was damaged: " + damage + "; " + error +
                       "; started with no notifications",
                   message);
        }
        return;
    }
    const json& root = parsed.value();
    bool skipped = false;
    auto skip = [&](const std::string& what) {
        Report(LogLevel::Warning, name + ": " + what + "; skipped it", message);
        skipped = true;
    };
    // Both lists share the loop, so they get the same shape checks and skip messages; the flag
    // picks the reader. An absent list is accepted quietly, one of the wrong type is reported.
    const std::pair<const char*, bool> lists[] = {{"channels", true}, {"notifications", false}};
    for (const auto& [member, isChannels] : lists) {
        const auto list = root.find(member);
        if (list == root.end()) continue;
        if (!list->is_array()) {
            skip(std::string(member) + " is " + json_detail::Describe(*list) + ", not a list");
            continue;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = std::string(member) + "[" + std::to_string(i) + "]";
            std::string why;
            if (isChannels) {
                NotificationChannel c;
                if (ReadChannel((*list)[i], c, why)) {
                    channels_.push_back(std::move(c));
                } else {
                    // A reason that opens with "is " concerns the whole entry, others open with a
                    // member's name. So the message reads "channels[0] is ..." in the first case
                    // and "channels[0].importance is ..." in the second.
                    skip(where + (why.rfind("is ", 0) == 0 ? " " : ".") + why);
                }
                continue;
            }
            ScheduledNotification s;
            // The search runs only after a good read, since the id means nothing otherwise. Of two
            // entries with the same id the first is kept.
            const bool duplicate = ReadNotification((*list)[i], s, why) &&
                                   std::any_of(scheduled_.begin(), scheduled_.end(),
                                               [&](const auto& other) { return other.id == s.id; });
            if (duplicate) why = "id " + std::to_string(s.id) + " is used twice";
            // An empty reason stands for success here, covering both a failed read and a repeated
            // id.
            if (why.empty()) {
                // Keeps the counter above every loaded id: after ids 2 and 7 it is at least 8.
                nextId_ = std::max(nextId_, s.id + 1);
                scheduled_.push_back(std::move(s));
            } else {
                skip(where + (why.rfind("is ", 0) == 0 ? " " : ".") + why);
            }
        }
    }
    // The stored counter can only raise the value. If ids up to 8 were used and only 2 still
    // waits, the list alone would give 3, but the stored 9 keeps old ids from being handed out
    // again.
    if (const auto next = root.find("nextId"); next != root.end() && next->is_number_integer())
        nextId_ = std::max(nextId_, next->get<int64_t>());
    // Rewrites the file without the skipped parts, so the same warnings do not return at each
    // start.
    if (skipped) Save();
}

// Writes the complete state each time. The ordered JSON type keeps members in the order they are
// added here, where the plain one would sort them by name.
void DesktopNotifications::Save() {
    if (file_.empty()) return;
    nlohmann::ordered_json root;
    root["channels"] = nlohmann::ordered_json::array();
    for (const NotificationChannel& c : channels_) {
        root["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    }
    root["notifications"] = nlohmann::ordered_json::array();
    for (const ScheduledNotification& s : scheduled_) {
        const Notification& n = s.notification;
        root["notifications"].push_back({{"id", s.id},
                                         {"fireTime", n.fireTime.ToIsoString()},
                                         {"title", n.title},
                                         {"text", n.text},
                                         {"smallIcon", n.smallIcon},
                                         {"largeIcon", n.largeIcon},
                                         {"channel", n.channel},
                                         {"data", n.data}});
    }
    root["nextId"] = nextId_;
    // Written beside it and renamed over it, so a kill mid-write leaves the old list whole.
    const fs::path temporary = fs::path(file_.string() + ".new");
    std::string error;
    std::error_code ec;
    // An error here is not checked, because opening the temporary file then fails and is reported
    // below.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        // Flushed before the test, so that a write error still waiting in the buffer shows up. The
        // enclosing block closes the stream before the rename.
        out.flush();
        if (!out) error = "cannot write " + temporary.string();
    }
    if (error.empty()) {
        fs::rename(temporary, file_, ec);
        if (ec) error = "cannot rename " + temporary.string() + " to " + file_.string() + ": " + ec.message();
    }
    if (!error.empty()) {
        // A lasting failure, such as a full disk, is logged once and not at every save; a
        // different error or a save that works in between makes it log again.
        if (error != lastSaveError_) Log::Warning("cannot save the notifications: " + error);
        lastSaveError_ = error;
        return;
    }
    lastSaveError_.clear();
}

int DesktopNotifications::Importance(const std::string& channel) const {
    for (const NotificationChannel& c : channels_) {
        if (c.id == channel) return c.importance;
    }
    // A notification on a channel that was not registered is still presented, with importance 3.
    return 3;
}

// A channel with a known id is replaced in place. Registering an identical one returns before
// Save, so repeating the same registrations at each start writes nothing.
void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto it =
        std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        if (*it == channel) return;
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Save();
}

// A time already past is accepted and falls due at the next Update. The entry stays in memory even
// if the save fails.
int64_t DesktopNotifications::Schedule(Notification notification) {
    ScheduledNotification s{nextId_++, std::move(notification)};
    Log::Info(Describe(s) + " scheduled for " + s.notification.fireTime.ToIsoString());
    scheduled_.push_back(std::move(s));
    Save();
    // Read from the list because `s` has been moved from.
    return scheduled_.back().id;
}

// Sorts a copy; scheduled_ itself keeps its own order.
std::vector<ScheduledNotification> DesktopNotifications::Scheduled() const {
    std::vector<ScheduledNotification> out = scheduled_;
    std::sort(out.begin(), out.end(), EarlierFirst);
    return out;
}

// Takes everything due out of the list, saves once, then presents it in order of time. With `now`
// at tick 100, entries for 100 and 90 are both due and 90 is shown first.
void DesktopNotifications::Update(const DateTime& now) {
    const int64_t ticks = now.UtcTicks();
    std::vector<ScheduledNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->notification.fireTime.UtcTicks() <= ticks) {
            due.push_back(std::move(*it));
            // erase returns the entry after the removed one, so the iterator advances by itself
            // only in the other branch.
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), EarlierFirst);
    // Off the list first: a notification that cannot be shown is not tried again on every frame.
    Save();
    // Walks the local list, so a presenter that schedules something new does not disturb the loop.
    for (ScheduledNotification& n : due) {
        // Without a presenter nothing is reached, yet the notification still ends up in shown_, as
        // does one the presenter turns down.
        const bool reached = presenter_ && presenter_(n.notification, Importance(n.notification.channel));
        Log::Info(Describe(n) + (reached ? " shown" : " fell due (not shown on the desktop)"));
        shown_.push_back(std::move(n));
    }
}

} // namespace engine
