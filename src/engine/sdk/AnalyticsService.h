#pragma once
// Analytics: events with their parameters, each a name and a 64-bit integer or a text, in the order
// given. The dependency check completes on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using AnalyticsValue = std::variant<int64_t, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

// One event as recorded, with when it was logged (the wall clock's local time, ISO text).
struct RecordedAnalyticsEvent {
    int64_t id = 0;
    std::string time;
    AnalyticsEvent event;
};

// `Level_Up level=3 day=0 watch_type="Inter"`: texts quoted, so a number sent as text shows as one.
std::string AnalyticsEventText(const AnalyticsEvent& event);
// {"id":1,"time":"...","name":"Level_Up","parameters":[{"name":"level","value":3}, ...]}; dump it with
// error_handler_t::replace, as a damaged file may hold texts that are not UTF-8.
nlohmann::json AnalyticsEventJson(const RecordedAnalyticsEvent& event);

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther
};
const char* DependencyStatusName(DependencyStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // `done` runs on the main thread, at the main-thread phase of a later frame.
    virtual void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // On by default; while off, events are dropped.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool CollectionEnabled() const = 0;
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;

    // Once per frame, at its end: what was logged during the frame is written together.
    virtual void Commit() {}
};

} // namespace engine
