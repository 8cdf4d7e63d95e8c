#pragma once
// Remote configuration: numeric values by key. Defaults apply until fetched values are activated; a
// fetch finishes on the main thread, and only activation changes what GetValue returns. A key with
// neither a value nor a default reads 0.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

namespace engine {

enum class FetchOutcome { Canceled, Faulted, Completed };
// NoFetchYet until the first fetch finishes; Pending while one runs.
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };
enum class ValueSource { Static, Default, Remote };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::NoFetchYet;
    FetchFailureReason failure = FetchFailureReason::None; // with Failure
    std::optional<DateTime> throttledUntil;                // with Throttled
    std::optional<DateTime> fetchTime;                     // of the last successful fetch
};

const char* FetchOutcomeName(FetchOutcome outcome);
const char* LastFetchStatusName(LastFetchStatus status);

class RemoteConfigService {
public:
    using Values = std::map<std::string, double>;
    virtual ~RemoteConfigService() = default;

    virtual void SetDefaults(Values defaults) { defaults_ = std::move(defaults); }
    // `done` runs on the main thread when the fetch has finished. A cache age of 0 always fetches; a
    // larger one reuses a successful fetch younger than that many seconds.
    virtual void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
    virtual FetchInfo LastFetchInfo() const { return info_; }
    // Makes the last fetched values current; false when there was nothing new to activate.
    virtual bool ActivateFetched();
    virtual double GetValue(const std::string& key) const;
    virtual ValueSource Source(const std::string& key) const;
    // Keys with a default or an active value, sorted.
    std::vector<std::string> Keys() const;

protected:
    // Main thread: a fetch began.
    void MarkPending() { info_.status = LastFetchStatus::Pending; }
    // Main thread: a fetch ended. `values` are the fetched ones (to activate), none when it failed.
    void FinishFetch(FetchOutcome outcome, FetchInfo info, std::optional<Values> values,
                     std::vector<std::function<void(FetchOutcome)>> waiting);

private:
    Values defaults_;
    Values fetched_;
    Values active_;
    bool fetchedUnactivated_ = false;
    FetchInfo info_;
};

} // namespace engine
