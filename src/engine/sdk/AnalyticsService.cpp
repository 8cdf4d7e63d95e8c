/*
 * Renders analytics events in two forms, a one-line text for people and a JSON object for tools,
 * both keeping the parameters in their given order. It also names the dependency statuses.
 */
#include "engine/sdk/AnalyticsService.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string AnalyticsEventText(const AnalyticsEvent& event) {
    std::string out = event.name;
    for (const AnalyticsParameter& p : event.parameters) {
        out += ' ';
        out += p.name;
        out += '=';
        // An integer is written bare and a text as a JSON string, which also escapes quotes and
        // line breaks, so the event stays on one line as far as its values go.
        if (const int64_t* i = std::get_if<int64_t>(&p.value)) {
            out += std::to_string(*i);
        } else {
            // Replaced, not thrown: a damaged file read back may hold bytes that are not UTF-8.
            out += nlohmann::json(std::get<std::string>(p.value))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    return out;
}

nlohmann::json AnalyticsEventJson(const RecordedAnalyticsEvent& recorded) {
    // Starts as an array, so an event without parameters gives [] and not null.
    nlohmann::json parameters = nlohmann::json::array();
    for (const AnalyticsParameter& p : recorded.event.parameters) {
        nlohmann::json value = std::holds_alternative<int64_t>(p.value)
                                   ? nlohmann::json(std::get<int64_t>(p.value))
                                   : nlohmann::json(std::get<std::string>(p.value));
        // A braced list of pairs that each begin with a string becomes a JSON object, so this adds
        // one object with two members.
        parameters.push_back({{"name", p.name}, {"value", std::move(value)}});
    }
    return {{"id", recorded.id},
            {"time", recorded.time},
            {"name", recorded.event.name},
            {"parameters", parameters}};
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enum.
    return "UnavailableOther";
}

} // namespace engine
