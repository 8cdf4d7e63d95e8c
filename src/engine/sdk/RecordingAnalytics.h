#pragma once
// Analytics kept in memory: for tests, and for a game without a data folder. The dependency check
// answers `Available` at the next main-thread phase unless held; a held check completes when the test
// says, with the result it names (CompleteDependencyCheck), still through the main-thread queue.
#include <functional>
#include <vector>

#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/MainThreadPoster.h"

namespace engine {

class RecordingAnalytics final : public AnalyticsService {
public:
    explicit RecordingAnalytics(MainThreadQueue& queue) : poster_(queue) {}

    void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    bool CollectionEnabled() const override { return collecting_; }
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;

    // Checks asked for from now on wait for CompleteDependencyCheck.
    void HoldDependencyCheck(bool hold = true) { hold_ = hold; }
    // Posts the result to every waiting check; returns how many there were.
    size_t CompleteDependencyCheck(DependencyStatus status);
    size_t DependencyChecksAsked() const { return asked_; }

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    MainThreadPoster poster_;
    std::vector<std::function<void(DependencyStatus)>> waiting_;
    std::vector<AnalyticsEvent> events_;
    size_t asked_ = 0;
    bool hold_ = false;
    bool collecting_ = true;
};

} // namespace engine
