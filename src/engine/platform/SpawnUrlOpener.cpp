#include "engine/platform/SpawnUrlOpener.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

SpawnUrlOpener::SpawnUrlOpener(std::string program) : program_(std::move(program)) {}

// Reaps what has finished; a browser helper still running at exit is left to init.
SpawnUrlOpener::~SpawnUrlOpener() {
    ReapFinished();
}

bool SpawnUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenUrl: refused a link that is not a plain https URL");
        return false;
    }
    ReapFinished();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("OpenUrl: cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    std::lock_guard lock(mutex_);
    running_.push_back(pid);
    ++spawned_;
    return true;
}

size_t SpawnUrlOpener::ReapFinished() {
    std::lock_guard lock(mutex_);
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD: someone else reaped it; either way it is gone.
        return r == pid || (r < 0 && errno != EINTR);
    });
    return running_.size();
}

void SpawnUrlOpener::WaitAll() {
    std::lock_guard lock(mutex_);
    for (pid_t pid : running_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

size_t SpawnUrlOpener::Spawned() const {
    std::lock_guard lock(mutex_);
    return spawned_;
}

} // namespace engine
