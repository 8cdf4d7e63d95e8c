/*
 * Collects callbacks under a lock and runs them in batches on the thread that calls Drain.
 * Callbacks run with the lock released, so they may call Post themselves.
 */
#include "engine/platform/MainThreadQueue.h"

#include "engine/platform/Log.h"

#include <exception>

namespace engine {

void MainThreadQueue::Post(std::function<void()> callback) {
    // Calling an empty std::function would throw during the drain.
    if (!callback) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping leaves pending_ empty for new posts and fixes the batch.
        batch.swap(pending_);
    }
    for (auto& callback : batch) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread callback failed: ") + e.what());
        } catch (...) {
            Log::Error("main-thread callback failed");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace engine
