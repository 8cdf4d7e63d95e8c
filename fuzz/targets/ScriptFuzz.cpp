// brawlmore-sim scripts on a fresh game: the runner ends every script with an exit code.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/ScriptRunner.h"
#include "battle/UnitInformation.h"
#include "engine/core/Engine.h"
#include "game/ConfigAssets.h"
#include "levels/ArenaConfig.h"

namespace fuzz {

namespace {

// Frames a frames or wait line asks for, or 0 when its argument is no number (the runner refuses it).
double FramesAsked(const std::vector<std::string>& words) {
    if (words.size() != 2 || (words[0] != "frames" && words[0] != "wait")) return 0;
    char* end = nullptr;
    double v = std::strtod(words[1].c_str(), &end);
    // A number with anything after it, such as "10x", counts as 0, so the line still reaches the
    // runner.
    if (words[1].empty() || *end != '\0') return 0;
    if (std::isnan(v)) return 0;
    // A wait is counted at 60 frames a second: "wait 2.5" asks for 150. The sign is dropped, so a
    // large negative number meets the limit as well, and infinity exceeds it and is skipped.
    return words[0] == "wait" ? std::fabs(v) * 60.0 : std::fabs(v);
}

void ForgetConfiguration() {
    ConfigAssets::Unload();
    UnitInformation::Unload();
    ArenaConfig::Unload();
}

} // namespace

std::string Script(std::string_view input) {
    ForgetConfiguration();
    // A fresh data folder, as the scenarios get: restarts keep the save.
    const std::filesystem::path dataDir = EmptyScratch("script");
    std::string problem;
    try {
        ScriptRunner::Options options;
        options.dataDir = dataDir.string();
        ScriptRunner runner(options);
        runner.Start();
        engine::Harness& h = runner.GetHarness();
        const uint64_t startFrame = h.FrameCount();
        int restarts = 0;
        int lineNo = 0;
        size_t pos = 0;
        // pos equal to the size is still a line, the empty one after a final newline or of an
        // empty input; pos = size + 1 ends the loop.
        while (pos <= input.size() && lineNo < kMaxScriptLines) {
            size_t nl = input.find('\n', pos);
            std::string line(
                input.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
            pos = nl == std::string_view::npos ? input.size() + 1 : nl + 1;
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> words = SplitScriptLine(WithoutScriptComment(line));
            // Only restart lines raise the count, since the test stops at the first false part;
            // those beyond the limit are skipped and the script goes on.
            if (!words.empty() && words[0] == "restart" && ++restarts > kMaxRestarts) continue;
            if (FramesAsked(words) > kMaxFramesPerLine) continue;
            // Tested before the line runs, so the last line may carry the total past the limit by
            // its own frames.
            if (h.FrameCount() - startFrame > static_cast<uint64_t>(kMaxFramesPerScript)) break;
            int rc = runner.RunLine(line, lineNo, "fuzz");
            if (rc != ScriptRunner::kOk && rc != ScriptRunner::kExpectFailed &&
                rc != ScriptRunner::kScriptError)
                problem = "line " + std::to_string(lineNo) + " gave exit code " + std::to_string(rc);
            // A failed expectation or a script error is a valid end, not a problem, but no further
            // line runs after it.
            if (rc != ScriptRunner::kOk) break;
        }
        h.Quit();
    } catch (const std::exception& e) {
        problem = std::string("an exception escaped the runner: ") + e.what();
    } catch (...) {
        problem = "an exception escaped the runner";
    }
    // The runner was destroyed on leaving the try block, so nothing of it is alive when the
    // registry is cleared. This cleanup also runs after an exception, so the next input does not
    // inherit the state.
    engine::Engine::ClearSceneRegistry();
    ForgetConfiguration();
    ForgetLog();
    return problem;
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"level_map", &LevelMap},
        {"config_file", &ConfigFile},
        {"save_values", &SaveValues},
        {"script", &Script},
        {"remote_config", &RemoteConfig},
        {"analytics_rows", &AnalyticsRows},
        {"inventory_rewards", &InventoryRewards},
    };
    return targets;
}

} // namespace fuzz
