#pragma once
#include "engine/platform/UrlOpener.h"

#include <string>

#include "engine/platform/ChildProcesses.h"

namespace engine {

// Starts `xdg-open URL` (found through PATH, never through a shell) and does not wait for it. Children
// that have finished are reaped on the next Open or ReapFinished, so none stays a zombie for long.
class SpawnUrlOpener final : public UrlOpener {
public:
    explicit SpawnUrlOpener(std::string program = "xdg-open");

    // Checks the link itself too: a refused link never starts a process.
    bool Open(const std::string& url) override;

    // Reaps the children that have exited; returns how many are still running.
    size_t ReapFinished();
    // Blocks until every child has exited (quit and tests).
    void WaitAll();
    // Processes started so far.
    size_t Spawned() const;

private:
    std::string program_;
    ChildProcesses children_;
};

} // namespace engine
