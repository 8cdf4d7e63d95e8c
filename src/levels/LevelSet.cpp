/*
 * Reads and bounds the level count, leaving it to the caller of Load to fall back on BuiltIn.
 */
#include "levels/LevelSet.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "game/ConfigFile.h"

std::string LevelSet::Validate() const {
    // Both ends are allowed: 1 and kMaxLevel pass, while 0 and kMaxLevel + 1 are refused.
    if (maxLevel < 1) return "member 'maxLevel': must be at least 1, found " + std::to_string(maxLevel);
    if (maxLevel > kMaxLevel)
        return "member 'maxLevel': must be at most " + std::to_string(kMaxLevel) + ", found " +
               std::to_string(maxLevel);
    return {};
}

LevelSet LevelSet::BuiltIn() {
    LevelSet s;
    s.maxLevel = 60;
    return s;
}

engine::Result<LevelSet> LevelSet::Load() {
    return LoadCheckedConfig<LevelSet>(kAsset, OwnConfigCheck<LevelSet>);
}
