#include "levels/LevelSet.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"

std::string LevelSet::Validate() const {
    if (maxLevel < 1) return "member 'maxLevel': must be at least 1, found " + std::to_string(maxLevel);
    return {};
}

LevelSet LevelSet::BuiltIn() {
    LevelSet s;
    s.maxLevel = 60;
    return s;
}

engine::Result<LevelSet> LevelSet::Load() {
    auto set = engine::LoadConfig<LevelSet>(kAsset, engine::MissingMembers::Error);
    if (!set) return set;
    if (std::string bad = set.value().Validate(); !bad.empty()) {
        auto path = engine::Assets::PathOf(kAsset);
        return engine::Fail((path ? path.value().string() : std::string(kAsset)) + ": " + bad);
    }
    return set;
}
