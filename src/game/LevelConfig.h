#pragma once
// Gold for a won level and the enemies' strength by level (levels are 1-based; integer arithmetic,
// division truncating). The sums are taken in 64 bits: gold stops at the int's limit and the enemy step
// at kMaxEnemyStep, whatever the level.
//
// Limits of config/LevelConfig.json (Validate; the game falls back to the built-in values and
// `brawlmore-sim validate` reports the member): both gaps at least 1; lvGoldBase and lvGoldIncrs 0 to
// kMaxGold (no level pays negative gold); killEnemyGoldFactor a finite number of 0 or more; lvEnemyBase
// 1 to kMaxEnemyStep and lvEnemyIncrs 0 to kMaxEnemyStep; m_LvTimeOut above 0 and at most
// kMaxLvTimeOut seconds.
#include <string>

struct LevelConfig {
    static constexpr int kMaxGold = 1000000;
    // 100 enemy prestige levels of 30: unit stats are summed prestige by prestige.
    static constexpr int kMaxEnemyStep = 3000;
    static constexpr double kMaxLvTimeOut = 3600.0; // one hour

    int lvGoldBase = 0;
    int lvGoldGap = 0;
    int lvGoldIncrs = 0;
    float killEnemyGoldFactor = 0;
    int lvEnemyBase = 0;
    int lvEnemyGap = 0;
    int lvEnemyIncrs = 0;
    double m_LvTimeOut = 0; // seconds

    int GetGoldLevel(int curMapLevel) const;
    // The enemy step s: base + incrs * ((level - 1) / gap).
    int GetEnemyStep(int curMapLevel) const;
    // s / 30 rounded up.
    int GetEnemyPresLv(int curMapLevel) const;
    // s mod 30, or 30 when that is 0: 1 ... 30 within each enemy prestige level.
    int GetEnemyLevel(int curMapLevel) const;
    // The gap narrows as the levels climb; below level 1 nothing changes.
    void SetEnemyLevel(int level);

    std::string Validate() const;
    static LevelConfig BuiltIn();

    template <class V> void Visit(V& v) {
        v("lvGoldBase", lvGoldBase);
        v("lvGoldGap", lvGoldGap);
        v("lvGoldIncrs", lvGoldIncrs);
        v("killEnemyGoldFactor", killEnemyGoldFactor);
        v("lvEnemyBase", lvEnemyBase);
        v("lvEnemyGap", lvEnemyGap);
        v("lvEnemyIncrs", lvEnemyIncrs);
        v("m_LvTimeOut", m_LvTimeOut);
    }
};
