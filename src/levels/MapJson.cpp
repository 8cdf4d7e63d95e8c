/*
 * Turns level text into a checked MapJson and back. Text from a packaged asset or from any path
 * ends in Parse, which fills the struct, then checks the counts, then the spawns, and returns the
 * first fault as its message. A play override skips all that: it is one map in static memory,
 * shared by the whole process, and Load returns it as it was set. Writing goes through ToText into
 * a temporary file that then takes the target's name.
 */
#include "levels/MapJson.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "levels/LevelSet.h"

namespace {

// Both indexes count from 0 like the JSON arrays: the first entry of the second wave is
// m_Waves[1].units[0].
std::string MemberPath(size_t wave, size_t unit, const char* member) {
    return "m_Waves[" + std::to_string(wave) + "].units[" + std::to_string(unit) + "]." + member;
}

std::string Fault(const std::string& fileName, const std::string& member, const std::string& what) {
    return fileName + ": member '" + member + "': " + what;
}

// 0 ... hi.
std::string Within(const std::string& fileName, const char* member, int value, int hi) {
    // Both ends are allowed: with hi 10, the values 0 and 10 pass while -1 and 11 are faults. An
    // empty string means no fault, as in the other checks here.
    if (value < 0) return Fault(fileName, member, "must not be negative, found " + std::to_string(value));
    if (value > hi)
        return Fault(fileName, member,
                     "must be at most " + std::to_string(hi) + ", found " + std::to_string(value));
    return {};
}

// The counts of the header and of the waves, each within its limit.
std::string CheckCounts(const MapJson& map, const std::string& fileName) {
    if (map.m_Waves.size() > static_cast<size_t>(MapJson::kMaxWaves)) {
        return Fault(fileName, "m_Waves",
                     "holds " + std::to_string(map.m_Waves.size()) + " waves, more than the " +
                         std::to_string(MapJson::kMaxWaves) + " a level may hold");
    }
    // 0 is what a file without the member reads as; `validate` names it.
    if (std::string bad = Within(fileName, "m_WaveAmount", map.m_WaveAmount, MapJson::kMaxWaves);
        !bad.empty())
        return bad;
    // Each bound is tested alone, so a minimum above the maximum passes here.
    if (std::string bad = Within(fileName, "m_MinLevel", map.m_MinLevel, LevelSet::kMaxLevel); !bad.empty())
        return bad;
    if (std::string bad = Within(fileName, "m_MaxLevel", map.m_MaxLevel, LevelSet::kMaxLevel); !bad.empty())
        return bad;
    return {};
}

// What the JSON reader cannot know: amounts are counts, types name an enemy class, and a wave holds
// no more enemies than the battle can field.
std::string CheckSpawns(const MapJson& map, const std::string& fileName) {
    for (size_t w = 0; w < map.m_Waves.size(); ++w) {
        const auto& units = map.m_Waves[w].units;
        for (size_t u = 0; u < units.size(); ++u) {
            // Negative amounts are refused before the wave is summed, otherwise a -5 could hide 5
            // enemies from the limit below.
            if (units[u].m_Amount < 0) {
                return fileName + ": member '" + MemberPath(w, u, "m_Amount") +
                       "': must not be negative, found " + std::to_string(units[u].m_Amount);
            }
            if (!UnitSpawn::IsEnemyClass(units[u].m_Type)) {
                return fileName + ": member '" + MemberPath(w, u, "m_Type") +
                       "': " + std::to_string(units[u].m_Type) + " is no enemy class (0 BOY ... 7 HOLIGAN)";
            }
        }
        // The sum is held in 64 bits: two amounts of 2000000000 make 4000000000, which an int
        // cannot hold.
        if (int64_t n = map.m_Waves[w].EnemyCount64(); n > Wave::kMaxEnemies) {
            return Fault(fileName, "m_Waves[" + std::to_string(w) + "]",
                         "holds " + std::to_string(n) + " enemies, more than the " +
                             std::to_string(Wave::kMaxEnemies) + " a wave may hold (the battle's crowd)");
        }
    }
    return {};
}

// Level 0 marks the override as unset.
struct PlayOverride {
    std::string assetName;
    int level = 0;
    MapJson map;
};

PlayOverride& Override() {
    static PlayOverride o;
    return o;
}

} // namespace

// Keeps its own copy, so the caller may go on editing its map without changing the one being
// played.
void MapJson::SetPlayOverride(int level, const MapJson& map) {
    Override() = PlayOverride{AssetName(level), level, map};
}

void MapJson::ClearPlayOverride() {
    Override() = PlayOverride{};
}

int MapJson::PlayOverrideLevel() {
    return Override().level;
}

std::string MapJson::FileNameOf(std::string_view assetName) {
    return "levels/" + std::string(assetName) + ".json";
}

engine::Result<MapJson> MapJson::Parse(std::string_view text, const std::string& fileName) {
    auto map = engine::ParseJson<MapJson>(text, fileName);
    if (!map) return engine::Fail(map.error());
    // The counts come first, so CheckSpawns walks at most kMaxWaves waves.
    if (std::string bad = CheckCounts(map.value(), fileName); !bad.empty()) return engine::Fail(bad);
    if (std::string bad = CheckSpawns(map.value(), fileName); !bad.empty()) return engine::Fail(bad);
    return map;
}

engine::Result<MapJson> MapJson::Load(int level) {
    return Load(AssetName(level));
}

engine::Result<MapJson> MapJson::Load(std::string_view assetName) {
    // Names are compared as text: an override of level 12 answers to "12" but not to "012".
    if (const PlayOverride& o = Override(); o.level != 0 && o.assetName == assetName) return o.map;
    auto text = engine::Assets::ReadText(assetName);
    if (!text) return engine::Fail(text.error());
    return Parse(text.value(), FileNameOf(assetName));
}

engine::Result<MapJson> MapJson::ReadFile(const std::filesystem::path& path, const std::string& fileName) {
    auto text = engine::Assets::ReadFile(path);
    if (!text) return engine::Fail(text.error());
    return Parse(text.value(), fileName.empty() ? path.string() : fileName);
}

std::string MapJson::ToText() const {
    return engine::DumpJson(*this, 4) + "\n";
}

engine::Result<void> MapJson::WriteFile(const std::filesystem::path& path) const {
    // The temporary file lies in the target's folder, so the rename stays within one file system.
    // The process id keeps two writing processes apart: process 345 writes 12.json.tmp345.
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(::getpid());
    {
        // The stream has its own block so that it is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return engine::Fail(path.string() + ": cannot write: " + std::strerror(errno));
        out << ToText();
        // Flushing brings write errors out while the old file is still untouched.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return engine::Fail(path.string() + ": cannot write: " + std::strerror(errno));
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return engine::Fail(path.string() + ": cannot replace: " + ec.message());
    }
    return {};
}

// Sums in 64 bits and clamps, because a map built in memory may not have passed Parse's limits:
// 2147483648 comes back as 2147483647.
int MapJson::EnemyCount() const {
    int64_t n = 0;
    for (const auto& w : m_Waves)
        n += w.EnemyCount64();
    return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n);
}
