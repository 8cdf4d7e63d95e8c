/*
 * Holds dependency callbacks in a list until a status is named, then posts each one, and stores
 * events while collection is on.
 */
#include "engine/sdk/RecordingAnalytics.h"

namespace engine {

void RecordingAnalytics::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ++asked_;
    if (!done) return;
    waiting_.push_back(std::move(done));
    if (!hold_) CompleteDependencyCheck(DependencyStatus::Available);
}

size_t RecordingAnalytics::CompleteDependencyCheck(DependencyStatus status) {
    std::vector<std::function<void(DependencyStatus)>> waiting;
    // Emptying the member list here means a second completion cannot answer the same check twice.
    waiting.swap(waiting_);
    for (auto& done : waiting)
        poster_.Post([done = std::move(done), status] { done(status); });
    return waiting.size();
}

void RecordingAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (collecting_) events_.push_back({std::string(name), std::move(parameters)});
}

} // namespace engine
