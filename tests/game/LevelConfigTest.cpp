// Gold per level, the enemy step with its prestige and level, and the narrowing enemy gap.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/LevelConfig.h"

namespace {

// Checks the formulas of LevelConfig that turn a level number into gold, an enemy step, a prestige
// and an enemy level, and then the limits that Validate puts on the configured values. Each test
// starts from the built-in configuration and changes only the members it is about, mostly through
// the helper below for the three enemy members. The enemy step is the basis for both prestige and
// enemy level, so a change to it moves all three.
LevelConfig Config(int enemyBase, int enemyGap, int enemyIncrs) {
    LevelConfig c = LevelConfig::BuiltIn();
    c.lvEnemyBase = enemyBase;
    c.lvEnemyGap = enemyGap;
    c.lvEnemyIncrs = enemyIncrs;
    return c;
}

struct EnemyCase {
    int base, gap, incrs, level;
    int step, presLv, enemyLevel;
};

TEST(LevelConfigFormulas, EnemyStepPrestigeAndLevel) {
    // The step is base + incrs * ((level - 1) / gap) in whole numbers: 10, 5, 3 at level 11 gives
    // 10 + 3 * 2 = 16. Prestige is (step - 1) / 30 + 1 and the enemy level (step - 1) % 30 + 1, so
    // step 119 gives prestige 4, level 29. Taking 1 off first keeps step 30 at prestige 1, level
    // 30.
    const EnemyCase cases[] = {
        {10, 6, 1, 1, 10, 1, 10},  {10, 6, 1, 6, 10, 1, 10},  {10, 6, 1, 7, 11, 1, 11},
        {30, 6, 1, 1, 30, 1, 30}, // a full prestige is level 30, not the next prestige's 0
        {31, 6, 1, 1, 31, 2, 1},   {29, 1, 1, 2, 30, 1, 30},  {29, 1, 1, 3, 31, 2, 1},
        {1, 1, 59, 2, 60, 2, 30},  {1, 1, 59, 3, 119, 4, 29}, {10, 5, 3, 11, 16, 1, 16},
        {10, 4, 1, 60, 24, 1, 24},
    };
    for (const EnemyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " gap " << c.gap << " incrs " << c.incrs
                                        << " level " << c.level);
        LevelConfig config = Config(c.base, c.gap, c.incrs);
        EXPECT_EQ(config.GetEnemyStep(c.level), c.step);
        EXPECT_EQ(config.GetEnemyPresLv(c.level), c.presLv);
        EXPECT_EQ(config.GetEnemyLevel(c.level), c.enemyLevel);
    }
}

TEST(LevelConfigFormulas, GoldStepsEveryGapLevels) {
    const LevelConfig c = LevelConfig::BuiltIn(); // 150 + 25 every 2 levels
    // The same whole-number division applies: level 10 has passed 9 / 2 = 4 steps, so it pays 150
    // + 4 * 25 = 250, and level 3 is the first to pay more than the base.
    const std::pair<int, int> cases[] = {{1, 150}, {2, 150}, {3, 175}, {10, 250}, {20, 375}, {60, 875}};
    for (auto [level, gold] : cases)
        EXPECT_EQ(c.GetGoldLevel(level), gold) << "level " << level;
}

TEST(LevelConfigFormulas, SetEnemyLevelNarrowsTheGapByBand) {
    // Each pair of neighbours marks a band's edge: the gap is 6 up to level 20, 5 up to 40, 4 up
    // to 60 and 3 from 61 on.
    const std::pair<int, int> cases[] = {{1, 6},  {20, 6}, {21, 5}, {40, 5},
                                         {41, 4}, {60, 4}, {61, 3}, {999, 3}};
    for (auto [level, gap] : cases) {
        // The gap of 9 and step of 7 are values that no band sets, so the checks show whether
        // SetEnemyLevel wrote them.
        LevelConfig c = Config(10, 9, 7);
        c.SetEnemyLevel(level);
        EXPECT_EQ(c.lvEnemyGap, gap) << "level " << level;
        EXPECT_EQ(c.lvEnemyIncrs, 1) << "level " << level;
    }
    // Levels below 1 belong to no band and must leave both members as they were.
    for (int level : {0, -5}) {
        LevelConfig c = Config(10, 9, 7);
        c.SetEnemyLevel(level);
        EXPECT_EQ(c.lvEnemyGap, 9) << "level " << level;
        EXPECT_EQ(c.lvEnemyIncrs, 7) << "level " << level;
    }
}

TEST(LevelConfigFormulas, AZeroGapSetAtRunTimeDoesNotDivideByZero) {
    LevelConfig c = Config(10, 0, 1);
    c.lvGoldGap = 0;
    // With a gap of 0 no steps are counted, so the result is the plain base at whatever level is
    // asked.
    EXPECT_EQ(c.GetEnemyStep(50), 10);
    EXPECT_EQ(c.GetGoldLevel(50), 150);
}

// Gold for a level never overflows: the sum is taken in a wider type and stops at the int's limit.
TEST(LevelConfigFormulas, GoldAndEnemyStepSaturateInsteadOfOverflowing) {
    LevelConfig c = LevelConfig::BuiltIn();
    c.lvGoldBase = 2147483000;
    c.lvGoldIncrs = 1000;
    c.lvGoldGap = 1;
    // A gap of 1 makes 2147483646 steps of 1000, over two million million, which is far beyond 32
    // bits before the base is even added.
    EXPECT_EQ(c.GetGoldLevel(2147483647), 2147483647);
    c.lvGoldBase = 2147483647;
    // Level 1 adds no step, so a base that is already at the limit must come back unchanged.
    EXPECT_EQ(c.GetGoldLevel(1), 2147483647);
    LevelConfig e = Config(2147483000, 1, 2147483);
    // These two checks do not fix the value; they catch a sum that wrapped to a negative number
    // and the prestige below 1 that would follow from it.
    EXPECT_GT(e.GetEnemyStep(2147483647), 0);
    EXPECT_GE(e.GetEnemyPresLv(2147483647), 1);
}

// The file's values as LevelConfig::Validate judges them, for the game's loader and `validate` alike.
struct LevelConfigRule {
    const char* what;
    std::function<void(LevelConfig&)> edit;
    const char* member; // empty: accepted
};

TEST(LevelConfigValidate, RefusesWhatWouldPayOrTakeGoldTheRulesNeverGive) {
    // Limits are tried on both sides where they are inclusive: 1000000 and 3600 pass, 1000001 and
    // 3600.5 do not. NaN needs its own row because it compares false with every number, so a plain
    // check for less than 0 would let it through.
    const LevelConfigRule rules[] = {
        {"shipped", [](LevelConfig&) {}, ""},
        {"gold base -1000", [](LevelConfig& c) { c.lvGoldBase = -1000; }, "lvGoldBase"},
        {"gold base 0", [](LevelConfig& c) { c.lvGoldBase = 0; }, ""},
        {"gold base at the limit", [](LevelConfig& c) { c.lvGoldBase = 1000000; }, ""},
        {"gold base beyond the limit", [](LevelConfig& c) { c.lvGoldBase = 1000001; }, "lvGoldBase"},
        {"gold step -1", [](LevelConfig& c) { c.lvGoldIncrs = -1; }, "lvGoldIncrs"},
        {"gold step beyond the limit", [](LevelConfig& c) { c.lvGoldIncrs = 1000001; }, "lvGoldIncrs"},
        {"gold gap 0", [](LevelConfig& c) { c.lvGoldGap = 0; }, "lvGoldGap"},
        {"kill factor below 0", [](LevelConfig& c) { c.killEnemyGoldFactor = -0.01f; },
         "killEnemyGoldFactor"},
        {"kill factor not a number", [](LevelConfig& c) { c.killEnemyGoldFactor = NAN; },
         "killEnemyGoldFactor"},
        {"kill factor infinite", [](LevelConfig& c) { c.killEnemyGoldFactor = INFINITY; },
         "killEnemyGoldFactor"},
        {"kill factor 0", [](LevelConfig& c) { c.killEnemyGoldFactor = 0; }, ""},
        {"enemy base beyond the limit", [](LevelConfig& c) { c.lvEnemyBase = 3001; }, "lvEnemyBase"},
        {"enemy step beyond the limit", [](LevelConfig& c) { c.lvEnemyIncrs = 3001; }, "lvEnemyIncrs"},
        {"level time infinite", [](LevelConfig& c) { c.m_LvTimeOut = INFINITY; }, "m_LvTimeOut"},
        {"level time beyond an hour", [](LevelConfig& c) { c.m_LvTimeOut = 3600.5; }, "m_LvTimeOut"},
        {"level time an hour", [](LevelConfig& c) { c.m_LvTimeOut = 3600; }, ""},
    };
    for (const LevelConfigRule& r : rules) {
        // A new copy for each rule means that one edit at most is out of range, so the message can
        // only be about that member.
        LevelConfig c = LevelConfig::BuiltIn();
        r.edit(c);
        std::string bad = c.Validate();
        if (*r.member) {
            // rfind with position 0 looks only at the start of the text, so the message must begin
            // with the member's name, while the wording after it is free. The closing quote keeps
            // a longer name from matching.
            EXPECT_EQ(bad.rfind(std::string("member '") + r.member + "'", 0), 0u) << r.what << ": " << bad;
        } else {
            EXPECT_EQ(bad, "") << r.what;
        }
    }
}

} // namespace
