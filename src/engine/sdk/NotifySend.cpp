/*
 * Turns a notification into an argument list and starts the program with it as a child process.
 * Show returns as soon as the start has succeeded or failed, and its result lets the caller fall
 * back to something else.
 */
#include "engine/sdk/NotifySend.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

NotifySend::NotifySend(std::string program) : program_(std::move(program)) {}

// Values outside 1 to 5 are accepted too: 0 gives low, 7 gives critical.
const char* NotifySend::Urgency(int importance) {
    if (importance >= 5) return "critical";
    return importance >= 3 ? "normal" : "low";
}

std::vector<std::string> NotifySend::Argv(const std::string& program, const Notification& notification,
                                          int importance) {
    std::vector<std::string> argv{program, std::string("--urgency=") + Urgency(importance)};
    const std::filesystem::path icon = notification.smallIcon;
    // With an error code the file check answers false on a file system error instead of throwing,
    // which merely leaves the icon out.
    std::error_code ec;
    if (icon.is_absolute() && std::filesystem::is_regular_file(icon, ec))
        argv.push_back("--icon=" + icon.string());
    argv.push_back("--");
    argv.push_back(notification.title);
    argv.push_back(notification.text);
    return argv;
}

bool NotifySend::Show(const Notification& notification, int importance) {
    const int rc = children_.Spawn(Argv(program_, notification, importance));
    if (rc == 0) return true;
    // Guards only `warned_`; the child is started before the lock is taken.
    std::lock_guard lock(mutex_);
    if (!warned_)
        Log::Warning("cannot start " + program_ + " to show a notification: " + std::strerror(rc) +
                     "; notifications are only logged");
    warned_ = true;
    return false;
}

size_t NotifySend::ReapFinished() {
    return children_.ReapFinished();
}

void NotifySend::WaitAll() {
    children_.WaitAll();
}

size_t NotifySend::Spawned() const {
    return children_.Spawned();
}

} // namespace engine
