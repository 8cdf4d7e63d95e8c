/*
 * Supplies the arena settings from one process-wide slot that is filled on demand. Get reads the
 * file through the checked config loader and falls back to BuiltIn when that reports a problem.
 * Validate stops at the first broken rule, and its order matters: the sizes and rectangles are
 * checked before the later tests that compare against them.
 */
#include "levels/ArenaConfig.h"

#include <cmath>

#include "engine/assets/Json.h"
#include "engine/platform/Log.h"
#include "game/ConfigFile.h"

namespace {
struct Slot {
    ArenaConfig value;
    bool loaded = false;
};
Slot& State() {
    static Slot slot;
    return slot;
}
bool Ordered(const ArenaRect& r) {
    // The strict comparisons refuse a rectangle with no width or depth, and also one with a NaN
    // bound.
    return r.minX < r.maxX && r.minZ < r.maxZ;
}
bool WithinMaxSide(const ArenaRect& r) {
    return r.maxX - r.minX <= ArenaConfig::kMaxSide && r.maxZ - r.minZ <= ArenaConfig::kMaxSide;
}
} // namespace

std::string ArenaConfig::Validate() const {
    auto member = [](const std::string& name, const char* what) { return "member '" + name + "': " + what; };
    if (!Ordered(floor)) return member("floor", "min must be below max");
    if (!WithinMaxSide(floor)) return member("floor", "a side may be at most 200 long");
    // Written as a negation so that NaN is refused as well, which a plain <= 0 test would let
    // through.
    if (!(stageHalfSize > 0)) return member("stageHalfSize", "must be above 0");
    if (!Ordered(navArea)) return member("navArea", "min must be below max");
    if (!WithinMaxSide(navArea))
        return member("navArea", "a side may be at most 200 long (the navigation mesh covers it)");
    // Units walk in from the outside points onto the stage with their agents off, and fight on it.
    if (navArea.minX > -stageHalfSize || navArea.maxX < stageHalfSize || navArea.minZ > -stageHalfSize ||
        navArea.maxZ < stageHalfSize)
        return member("navArea", "must cover the stage");
    if (groundLayer < 0 || groundLayer > 31) return member("groundLayer", "must be 0 to 31");
    if (m_PosOutsides.empty()) return member("m_PosOutsides", "later waves need at least one spawn point");
    for (size_t i = 0; i < m_PosOutsides.size(); ++i) {
        const glm::vec3& p = m_PosOutsides[i];
        const std::string at = "m_PosOutsides[" + std::to_string(i) + "]";
        // A point is on the stage only when both coordinates are within the half size. With 5.5,
        // the point (-7.5, 1.5) passes because its x alone is outside.
        if (std::fabs(p.x) <= stageHalfSize && std::fabs(p.z) <= stageHalfSize)
            return member(at, "lies on the stage");
        if (!floor.Contains(p.x, p.z)) return member(at, "lies off the floor");
    }
    return {};
}

ArenaConfig ArenaConfig::BuiltIn() {
    ArenaConfig a;
    a.floor = {-20, -30, 20, 30};
    a.stageHalfSize = 5.5f;
    a.navArea = {-9, -9, 9, 9};
    a.groundLayer = 8;
    a.m_PosOutsides = {{-7.5f, 0, 1.5f}, {7.5f, 0, 1.5f}, {-7.5f, 0, 3.5f}, {7.5f, 0, 3.5f},
                       {-4, 0, 7.5f},    {4, 0, 7.5f},    {-1.5f, 0, 7.5f}, {1.5f, 0, 7.5f}};
    return a;
}

const ArenaConfig& ArenaConfig::Get() {
    Slot& s = State();
    if (s.loaded) return s.value;
    std::string problem;
    // The same reading as `brawlmore-sim validate` (ParseConfig).
    auto read = LoadCheckedConfig<ArenaConfig>(kAsset, OwnConfigCheck<ArenaConfig>);
    if (!read) problem = read.error();
    if (problem.empty()) {
        s.value = std::move(read).value();
    } else {
        engine::Log::Warning(problem + "; using the built-in arena");
        s.value = BuiltIn();
    }
    // Set after a failed read too, so the warning is logged once and the built-in arena stays
    // until Unload.
    s.loaded = true;
    return s.value;
}

void ArenaConfig::Unload() {
    // The value itself stays in place. The next Get overwrites it, so references handed out
    // earlier will then show the new arena.
    State().loaded = false;
}
