/*
 * Holds PCM clips by name and lets one worker thread make them in the background. MakeInBackground
 * first enters missing names with null clips, so Knows is already true while Get still returns
 * null; the worker then puts each finished clip in place. One mutex guards the map and the count
 * of pending jobs that WaitUntilMade waits on.
 */
#include "engine/audio/ClipBank.h"

namespace engine {

ClipBank::~ClipBank() {
    StopWorker();
}

ClipBank& ClipBank::Global() {
    static ClipBank bank;
    return bank;
}

void ClipBank::Put(const std::string& name, PcmClip clip) {
    auto shared = std::make_shared<const PcmClip>(std::move(clip));
    std::lock_guard lock(mutex_);
    clips_[name] = std::move(shared);
}

std::shared_ptr<const PcmClip> ClipBank::Get(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool ClipBank::Knows(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return clips_.find(name) != clips_.end();
}

std::vector<std::string> ClipBank::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

void ClipBank::MakeInBackground(std::vector<Job> jobs) {
    // No stop is requested here, so an earlier batch is finished in full before the new one
    // starts.
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard lock(mutex_);
        for (const Job& j : jobs)
            if (!clips_.count(j.name)) clips_[j.name] = nullptr;
        pendingJobs_ = static_cast<int>(jobs.size());
    }
    worker_ = std::jthread([this, jobs = std::move(jobs)](std::stop_token stop) {
        for (const Job& j : jobs) {
            if (stop.stop_requested()) break;
            // The clip is made without the lock, and Put takes the mutex itself, so the lock below
            // must come after it.
            Put(j.name, j.make());
            std::lock_guard lock(mutex_);
            --pendingJobs_;
            made_.notify_all();
        }
        std::lock_guard lock(mutex_);
        // After a stop, skipped jobs are still counted; zeroing the count releases waiters.
        pendingJobs_ = 0;
        made_.notify_all();
    });
}

void ClipBank::WaitUntilMade() {
    std::unique_lock lock(mutex_);
    made_.wait(lock, [this] { return pendingJobs_ == 0; });
}

void ClipBank::StopWorker() {
    if (!worker_.joinable()) return;
    worker_.request_stop();
    worker_.join();
}

void ClipBank::Clear() {
    // Must precede the lock: the worker needs the mutex to finish, so joining it while holding the
    // mutex would deadlock.
    StopWorker();
    std::lock_guard lock(mutex_);
    clips_.clear();
    pendingJobs_ = 0;
}

} // namespace engine
