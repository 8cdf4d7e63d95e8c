// remote-config.json as the game reads it: the file's reader, then a start-up that fetches it and
// hands the values to the adverts.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "SaveRecords.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/sdk/FileRemoteConfig.h"
#include "engine/sdk/Services.h"
#include "engine/testing/Harness.h"
#include "game/DataKey.h"
#include "scenes/GameScenes.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

using json = nlohmann::json;
using Parsed = engine::FileRemoteConfig::Parsed;

// The values an ordinary JSON reading finds: an object whose members are all finite numbers.
std::optional<engine::RemoteConfigService::Values> FlatObjectOfNumbers(std::string_view text) {
    const json dom = json::parse(text.begin(), text.end(), nullptr, false);
    if (dom.is_discarded() || !dom.is_object()) return std::nullopt;
    engine::RemoteConfigService::Values values;
    for (const auto& [key, value] : dom.items()) {
        if (!value.is_number()) return std::nullopt;
        const double v = value.get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        values[key] = v;
    }
    return values;
}

std::string Num(double v) {
    return engine::GeneralText(v);
}

// The reader against an ordinary JSON reading of the same text.
std::string CheckReader(std::string_view text, const Parsed& parsed, const std::string& fileName) {
    const auto plain = FlatObjectOfNumbers(text);
    if (parsed.kind == Parsed::Kind::Values) {
        if (!plain) return "the reader took values from a file that is no object of finite numbers";
        if (*plain != parsed.values) return "the reader's values differ from the file's";
        return {};
    }
    if (parsed.kind != Parsed::Kind::Malformed) return "the reader found no file in a text";
    if (!parsed.problem.starts_with(fileName + ": "))
        return "the reader's message does not name the file: " + parsed.problem;
    // A member named twice, once as a number and once not, is refused by name; anything else that an
    // ordinary reading accepts must be accepted.
    if (plain && parsed.problem.find("member ") == std::string::npos)
        return "the reader refused an object of finite numbers: " + parsed.problem;
    return {};
}

std::optional<int> Truncated(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double t = std::trunc(value);
    if (t < 0 || t > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(t);
}

bool WarnedAboutFile() {
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Warning &&
            line.text.find(engine::FileRemoteConfig::kFileName) != std::string::npos)
            return true;
    return false;
}

// A start-up with the file in the data folder: the fetch ends, the adverts take what it gave (the
// defaults for what it lacks or cannot hold, nothing from a refused file) and their cooldown stays
// within its new maximum.
std::string CheckGame(const fs::path& dir, const Parsed& parsed) {
    const engine::EngineConfig cfg = GameOn(dir / "save.db");
    std::string problem;
    {
        engine::Harness h(cfg);
        h.SetWallMode(engine::Harness::WallMode::Manual);
        h.Launch();
        GameScenes::WaitUntilPlayable(h);
        engine::RemoteConfigService& remote = engine::Services::Current().RemoteConfig();
        auto* file = dynamic_cast<engine::FileRemoteConfig*>(&remote);
        auto fetched = [&] {
            const engine::LastFetchStatus s = remote.LastFetchInfo().status;
            return s == engine::LastFetchStatus::Success || s == engine::LastFetchStatus::Failure;
        };
        // Frames run faster than the reading thread: wait for each read before the frame that takes
        // its result, as a player's frames would.
        for (int frame = 0; frame < 300 && file && (!fetched() || file->FetchInFlight()); ++frame) {
            file->WaitForRead();
            h.StepFrame();
        }
        AdsManager* ads = AdsManager::Existing();
        if (!file) {
            problem = "the game does not read remote-config.json";
        } else if (!fetched()) {
            problem = std::string("the fetch of remote-config.json never ended (") +
                      engine::LastFetchStatusName(remote.LastFetchInfo().status) + ")";
        } else if (!ads) {
            problem = "the game scene has no adverts manager";
        } else {
            int gap = AdsManager::kDefaultInterTime;
            int level = AdsManager::kDefaultInterStartLevel;
            if (parsed.kind == Parsed::Kind::Values) {
                auto valueOf = [&](const char* key, double fallback) {
                    auto it = parsed.values.find(key);
                    return it == parsed.values.end() ? fallback : it->second;
                };
                if (auto g = Truncated(valueOf(RemoteConfigDefaults::kRemoteInterstitial,
                                               RemoteConfigDefaults::kDefaultInterstitial)))
                    gap = *g;
                if (auto l = Truncated(valueOf(RemoteConfigDefaults::kRemoteInterLevel,
                                               RemoteConfigDefaults::kDefaultInterLevel)))
                    level = *l;
            }
            h.StepFrames(60);
            const double left = ads->interCd ? ads->interCd->GetCdTimeByDigits() : 0;
            if (ads->maxInterTime != gap)
                problem = "the interstitial gap is " + std::to_string(ads->maxInterTime) + " instead of " +
                          std::to_string(gap);
            else if (ads->m_InterStartLevel != level)
                problem = "the interstitial start level is " + std::to_string(ads->m_InterStartLevel) +
                          " instead of " + std::to_string(level);
            else if (!(left >= 0 && left <= gap))
                problem = "the interstitial cooldown holds " + Num(left) + " s, outside 0 ... " +
                          std::to_string(gap);
            else if (parsed.kind == Parsed::Kind::Malformed && !WarnedAboutFile())
                problem = "a refused remote-config.json gave no warning naming it";
        }
        h.Quit();
        if (problem.empty() && h.Store().GetInt(DataKey::isStart, 0) != 1)
            problem = "the first start's save was not kept";
    }
    engine::Engine::ClearSceneRegistry();
    return problem;
}

} // namespace

std::string RemoteConfig(std::string_view input) {
    const fs::path dir = EmptyScratch("remote");
    const fs::path file = dir / engine::FileRemoteConfig::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const Parsed parsed = engine::FileRemoteConfig::Read(file);
    std::string problem = CheckReader(input, parsed, file.string());
    if (problem.empty()) {
        ForgetConfiguration();
        problem = CheckGame(dir, parsed);
    }
    ForgetConfiguration();
    ForgetLog();
    return problem;
}

} // namespace fuzz
