#pragma once
// Reads the events an analytics file holds, oldest first, without changing it (a running game may have
// it open). A file that does not exist holds no events; a damaged one gives a problem naming the file.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsService.h"

namespace engine {

class AnalyticsLog {
public:
    struct ReadResult {
        bool ok = false;
        std::vector<RecordedAnalyticsEvent> events;
        std::string problem;               // when not ok
        std::vector<std::string> warnings; // parameters skipped as unreadable
    };
    static ReadResult Read(const std::filesystem::path& file);
};

} // namespace engine
