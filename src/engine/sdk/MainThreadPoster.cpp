/*
 * Ties each queued callback to a token the poster owns, so destroying the poster turns them into
 * no-ops.
 */
#include "engine/sdk/MainThreadPoster.h"

#include "engine/platform/MainThreadQueue.h"

namespace engine {

MainThreadPoster::MainThreadPoster(MainThreadQueue& queue)
    : queue_(queue), alive_(std::make_shared<int>(0)) {}

MainThreadPoster::~MainThreadPoster() = default;

void MainThreadPoster::Post(std::function<void()> callback) {
    if (!callback) return;
    std::weak_ptr<int> alive = alive_;
    queue_.Post([alive, callback = std::move(callback)] {
        // Checked when the callback runs, not when posted.
        if (alive.lock()) callback();
    });
}

} // namespace engine
