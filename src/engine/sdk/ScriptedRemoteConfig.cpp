/*
 * FetchAsync only queues its callback and marks the fetch pending. CompleteFetch moves the waiting
 * callbacks into one posted task, which builds the fetch info and ends them all together through
 * FinishFetch.
 */
#include "engine/sdk/ScriptedRemoteConfig.h"

#include "engine/platform/WallClock.h"

namespace engine {

void ScriptedRemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    ++asked_;
    lastCacheAge_ = cacheAgeSeconds;
    waiting_.push_back(std::move(done));
    MarkPending();
}

size_t ScriptedRemoteConfig::CompleteFetch(FetchOutcome outcome, LastFetchStatus status, Values values,
                                           FetchFailureReason failure,
                                           std::optional<DateTime> throttledUntil) {
    // Read before the list is moved into the task below.
    const size_t count = waiting_.size();
    poster_.Post([this, outcome, status, values = std::move(values), failure, throttledUntil,
                  waiting = std::move(waiting_)]() mutable {
        FetchInfo info;
        info.status = status;
        std::optional<Values> fetched;
        // Values passed with any other status are dropped, so the values fetched earlier stay as
        // they were.
        if (status == LastFetchStatus::Success) {
            info.fetchTime = Now();
            fetched = std::move(values);
        } else if (status == LastFetchStatus::Failure) {
            info.failure = failure;
            if (failure == FetchFailureReason::Throttled) info.throttledUntil = throttledUntil;
        }
        FinishFetch(outcome, info, std::move(fetched), std::move(waiting));
    });
    // A moved-from vector has unspecified contents; clearing it makes Waiting() read 0.
    waiting_.clear();
    return count;
}

} // namespace engine
