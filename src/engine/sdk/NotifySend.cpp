#include "engine/sdk/NotifySend.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine {

NotifySend::NotifySend(std::string program) : program_(std::move(program)) {}

NotifySend::~NotifySend() {
    ReapFinished();
}

const char* NotifySend::Urgency(int importance) {
    if (importance >= 5) return "critical";
    return importance >= 3 ? "normal" : "low";
}

std::vector<std::string> NotifySend::Argv(const std::string& program, const Notification& notification,
                                          int importance) {
    std::vector<std::string> argv{program, std::string("--urgency=") + Urgency(importance)};
    const std::filesystem::path icon = notification.smallIcon;
    std::error_code ec;
    if (icon.is_absolute() && std::filesystem::is_regular_file(icon, ec))
        argv.push_back("--icon=" + icon.string());
    argv.push_back("--");
    argv.push_back(notification.title);
    argv.push_back(notification.text);
    return argv;
}

bool NotifySend::Show(const Notification& notification, int importance) {
    ReapFinished();
    std::vector<std::string> args = Argv(program_, notification, importance);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::lock_guard lock(mutex_);
    if (rc != 0) {
        if (!warned_) {
            Log::Warning("cannot start " + program_ + " to show a notification: " + std::strerror(rc) +
                         "; notifications are only logged");
        }
        warned_ = true;
        return false;
    }
    running_.push_back(pid);
    ++spawned_;
    return true;
}

size_t NotifySend::ReapFinished() {
    std::lock_guard lock(mutex_);
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD: someone else reaped it; either way it is gone.
        return r == pid || (r < 0 && errno != EINTR);
    });
    return running_.size();
}

void NotifySend::WaitAll() {
    std::lock_guard lock(mutex_);
    for (pid_t pid : running_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

size_t NotifySend::Spawned() const {
    std::lock_guard lock(mutex_);
    return spawned_;
}

} // namespace engine
