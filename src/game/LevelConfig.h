#pragma once
// Gold for a won level and the enemies' strength by level (levels are 1-based; integer arithmetic,
// division truncating).
#include <string>

struct LevelConfig {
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
