/*
 * Keeps three maps: defaults, fetched values and active values. FinishFetch fills the fetched map,
 * ActivateFetched copies it over the active one, and lookups read the active map before the
 * defaults. A fetch therefore changes no lookup until it is activated.
 */
#include "engine/sdk/RemoteConfigService.h"

#include <set>

namespace engine {

const char* FetchOutcomeName(FetchOutcome outcome) {
    switch (outcome) {
    case FetchOutcome::Canceled:
        return "canceled";
    case FetchOutcome::Faulted:
        return "faulted";
    case FetchOutcome::Completed:
        return "completed";
    }
    // Reached only by a value outside the enum.
    return "faulted";
}

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
    case LastFetchStatus::NoFetchYet:
        return "no fetch yet";
    case LastFetchStatus::Success:
        return "success";
    case LastFetchStatus::Failure:
        return "failure";
    case LastFetchStatus::Pending:
        return "pending";
    }
    return "failure";
}

bool RemoteConfigService::ActivateFetched() {
    if (!fetchedUnactivated_) return false;
    // Replaces the whole map: a key missing from the new values loses its old remote value and
    // falls back to its default.
    active_ = fetched_;
    fetchedUnactivated_ = false;
    return true;
}

// An active 0 still wins over a default of 5, since presence decides, not the value.
double RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return 0;
}

ValueSource RemoteConfigService::Source(const std::string& key) const {
    if (active_.count(key)) return ValueSource::Remote;
    if (defaults_.count(key)) return ValueSource::Default;
    return ValueSource::Static;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::set<std::string> keys;
    for (const auto& [k, v] : defaults_)
        keys.insert(k);
    for (const auto& [k, v] : active_)
        keys.insert(k);
    return {keys.begin(), keys.end()};
}

void RemoteConfigService::FinishFetch(FetchOutcome outcome, FetchInfo info, std::optional<Values> values,
                                      std::vector<std::function<void(FetchOutcome)>> waiting) {
    // An empty map counts as fetched values too; activating it clears every remote value.
    if (values) {
        fetched_ = std::move(*values);
        fetchedUnactivated_ = true;
    }
    // A failed fetch keeps the time of the last one that succeeded.
    if (!info.fetchTime) info.fetchTime = info_.fetchTime;
    // Stored before the callbacks run, so they can read the new status and activate the values.
    info_ = info;
    for (auto& done : waiting) {
        if (done) done(outcome);
    }
}

} // namespace engine
