/*
 * Starts helper programs with posix_spawnp and keeps the ids of those not yet collected in
 * running_. Spawn reaps finished children before it starts another, the destructor reaps without
 * blocking, and WaitAll is the blocking counterpart. mutex_ guards the id list and the start
 * count, not the launch itself.
 */
#include "engine/platform/ChildProcesses.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

ChildProcesses::~ChildProcesses() {
    ReapFinished();
}

int ChildProcesses::Spawn(std::vector<std::string> args) {
    if (args.empty()) return EINVAL;
    ReapFinished();
    // The pointers borrow from args, which this call owns, so they stay valid through the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return rc;
    std::lock_guard lock(mutex_);
    running_.push_back(pid);
    ++spawned_;
    return 0;
}

size_t ChildProcesses::ReapFinished() {
    std::lock_guard lock(mutex_);
    // waitpid gives 0 for a child still running, so that one stays in the list.
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD: someone else reaped it; either way it is gone.
        return r == pid || (r < 0 && errno != EINTR);
    });
    return running_.size();
}

void ChildProcesses::WaitAll() {
    std::lock_guard lock(mutex_);
    for (pid_t pid : running_) {
        int status = 0;
        // A signal can interrupt the wait; only then is it repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

size_t ChildProcesses::Spawned() const {
    std::lock_guard lock(mutex_);
    return spawned_;
}

} // namespace engine
