#pragma once
// Remote configuration whose fetches finish when a test says, with the outcome, status and values it
// names; the end still reaches the caller through the main-thread queue.
#include <functional>
#include <optional>
#include <vector>

#include "engine/sdk/MainThreadPoster.h"
#include "engine/sdk/RemoteConfigService.h"

namespace engine {

class ScriptedRemoteConfig final : public RemoteConfigService {
public:
    explicit ScriptedRemoteConfig(MainThreadQueue& queue) : poster_(queue) {}

    void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;

    // Posts the end of every waiting fetch; returns how many were waiting. With status Success the
    // values become the fetched ones (activate them to use them).
    size_t CompleteFetch(FetchOutcome outcome, LastFetchStatus status, Values values = {},
                         FetchFailureReason failure = FetchFailureReason::Error,
                         std::optional<DateTime> throttledUntil = std::nullopt);

    size_t FetchesAsked() const { return asked_; }
    double LastCacheAge() const { return lastCacheAge_; }
    size_t Waiting() const { return waiting_.size(); }

private:
    MainThreadPoster poster_;
    std::vector<std::function<void(FetchOutcome)>> waiting_;
    size_t asked_ = 0;
    double lastCacheAge_ = 0;
};

} // namespace engine
