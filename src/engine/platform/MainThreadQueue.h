#pragma once
// Work handed to the main thread from any thread (service completions, SDK callbacks). The engine owns one
// and drains it at the start of every frame.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> callback);

    // Main thread: runs what was posted before the drain began, in posting order. Callbacks posted while
    // draining wait for the next drain, so a callback that re-posts itself cannot stall the frame.
    // A callback that throws is logged and the rest still run. Returns how many ran.
    size_t Drain();

    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
