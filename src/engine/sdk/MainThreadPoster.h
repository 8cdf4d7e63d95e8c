#pragma once
// Hands a service's callbacks to the main thread. Callbacks still queued when their service goes
// away (replaced, or the engine ending) are dropped instead of running on a dead object.
#include <functional>
#include <memory>

namespace engine {

class MainThreadQueue;

class MainThreadPoster {
public:
    explicit MainThreadPoster(MainThreadQueue& queue);
    ~MainThreadPoster();
    MainThreadPoster(const MainThreadPoster&) = delete;
    MainThreadPoster& operator=(const MainThreadPoster&) = delete;

    // Any thread; the callback runs at the next drain of the queue, on the main thread.
    void Post(std::function<void()> callback);

    MainThreadQueue& Queue() const { return queue_; }

private:
    MainThreadQueue& queue_;
    std::shared_ptr<int> alive_;
};

} // namespace engine
