#pragma once
// Helper programs started through PATH with their arguments as they are (never through a shell), their
// input from /dev/null, and not waited for. Children that have finished are reaped on the next Spawn or
// ReapFinished, so none stays a zombie for long.
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

class ChildProcesses {
public:
    ChildProcesses() = default;
    // Reaps what has finished; a helper still running at exit is left to init.
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // argv[0] is the program. 0 when it started, otherwise the error number of the failure.
    int Spawn(std::vector<std::string> argv);
    // Reaps the children that have exited; returns how many are still running.
    size_t ReapFinished();
    // Blocks until every child has exited (quit and tests).
    void WaitAll();
    // Processes started so far.
    size_t Spawned() const;

private:
    mutable std::mutex mutex_;
    std::vector<pid_t> running_;
    size_t spawned_ = 0;
};

} // namespace engine
