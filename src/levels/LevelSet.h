#pragma once
// How many levels ship: the game manager's maxLevel, read from config/LevelSet.json. A map file
// exists for every level from 1 up to it. maxLevel is 1 to kMaxLevel: a larger value is refused by the
// game (which then uses the built-in value) and by `brawlmore-sim validate`, as is a level file or an
// area bound (m_MinLevel, m_MaxLevel) beyond kMaxLevel.
#include <string>
#include <string_view>

#include "engine/assets/Result.h"

struct LevelSet {
    static constexpr std::string_view kAsset = "config/LevelSet";
    // The last level a game may have (60 ship; the talent tree's 199 points would want 199).
    static constexpr int kMaxLevel = 1000;

    int maxLevel = 0;

    // Empty when usable; otherwise what is wrong, naming the member.
    std::string Validate() const;
    // What ships in assets/levels.
    static LevelSet BuiltIn();
    // The asset, every member required; a problem names the file and the member.
    static engine::Result<LevelSet> Load();

    template <class V> void Visit(V& v) { v("maxLevel", maxLevel); }
};
