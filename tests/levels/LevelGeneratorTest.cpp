// The generated level set against its design table: areas, boss levels, gold and every wave's entries.
#include <gtest/gtest.h>

#include "game/LevelConfig.h"
#include "levels/LevelGenerator.h"

namespace {

// One level of the expected set. The texts are compared whole with what the generated map yields,
// so spacing and the order of entries count as well as the numbers.
struct Row {
    int level;
    const char* area; // "min-max"
    // 1 on every fifth level and 0 elsewhere. In the table each level with mode 1 has its boss
    // entries in the last wave, and no other level has one.
    int mode;
    // Rises by 25 every second level from 150: level 5 gives 150 + 25 * 2 = 200, level 60 gives
    // 150 + 25 * 29 = 875.
    int gold;
    const char* waves; // "0x2 1x1 / 1x1B 0x1": type x amount, B for a boss, waves split by " / "
};

// The expected values are spelled out instead of computed, so a changed formula or setting in the
// generator shows up as a difference on the levels it touches. A deliberate change to the
// generated levels needs the matching rows changed here too.
constexpr Row kTable[] = {
    {1, "1-10", 0, 150, "0x3"},
    {2, "1-10", 0, 150, "0x3"},
    {3, "1-10", 0, 175, "0x3"},
    {4, "1-10", 0, 175, "0x4 1x1 / 0x4 1x1"},
    {5, "1-10", 1, 200, "0x3 1x1 / 1x1B 0x2 1x1"},
    {6, "1-10", 0, 200, "0x5 1x2 / 0x5 1x2 / 0x5 1x2"},
    {7, "1-10", 0, 225, "0x5 1x2 / 0x5 1x2 / 0x5 1x2"},
    {8, "1-10", 0, 225, "0x5 1x1 2x1 / 0x5 1x1 2x1 / 0x5 1x1 2x1"},
    {9, "1-10", 0, 250, "0x7 1x1 2x1 / 0x7 1x1 2x1 / 0x7 1x1 2x1"},
    {10, "1-10", 1, 250, "0x2 1x1 2x1 / 0x2 1x1 2x1 / 2x1B 0x1 1x1"},
    {11, "11-20", 0, 275, "0x5 1x1 2x1 / 0x5 1x1 2x1 / 0x5 1x1 2x1 / 0x5 1x1 2x1"},
    {12, "11-20", 0, 275, "0x5 1x1 2x1 / 0x5 1x1 2x1 / 1x5 2x1 3x1 / 1x5 2x1 3x1"},
    {13, "11-20", 0, 300, "0x4 1x2 2x1 / 0x4 1x2 2x1 / 1x4 2x2 3x1 / 1x4 2x2 3x1"},
    {14, "11-20", 0, 300, "0x5 1x2 2x1 / 0x5 1x2 2x1 / 1x5 2x2 3x1 / 1x5 2x2 3x1"},
    {15, "11-20", 1, 325, "0x5 1x2 2x1 / 0x5 1x2 2x1 / 1x5 2x2 3x1 / 1x1B 1x4 2x1 3x1"},
    {16, "11-20", 0, 325, "0x5 1x2 2x2 / 1x6 2x2 3x1 / 1x6 2x2 3x1 / 2x6 3x1 4x2"},
    {17, "11-20", 0, 350, "0x5 1x2 2x2 / 1x6 2x2 3x1 / 1x6 2x2 3x1 / 2x6 3x1 4x2"},
    {18, "11-20", 0, 350, "0x5 1x2 2x2 / 1x6 2x2 3x1 / 1x6 2x2 3x1 / 2x6 3x1 4x2"},
    {19, "11-20", 0, 375, "0x5 1x2 2x2 / 1x6 2x2 3x1 / 1x6 2x2 3x1 / 2x6 3x1 4x2"},
    {20, "11-20", 1, 375, "0x4 1x2 2x2 / 1x5 2x2 3x1 / 1x5 2x2 3x1 / 4x1B 2x4 3x1 4x1"},
    {21, "21-30", 0, 400, "0x6 1x2 2x2 / 1x7 2x2 3x1 / 1x7 2x2 3x1 / 2x7 3x1 4x2"},
    {22, "21-30", 0, 400, "0x6 1x2 2x2 / 1x7 2x2 3x1 / 1x7 2x2 3x1 / 2x7 3x1 4x2"},
    {23, "21-30", 0, 425, "0x6 1x2 2x2 / 1x7 2x2 3x1 / 1x7 2x2 3x1 / 2x7 3x1 4x2"},
    {24, "21-30", 0, 425, "0x6 1x2 2x2 / 2x7 3x1 4x2 / 3x4 4x4 5x2"},
    {25, "21-30", 1, 450, "0x4 1x2 2x2 / 1x5 2x2 3x1 / 2x5 3x1 4x2 / 2x1B 3x2 4x3 5x1"},
    {26, "21-30", 0, 450, "0x5 1x3 2x2 / 1x5 2x3 3x2 / 2x6 3x2 4x2 / 3x4 4x4 5x2"},
    {27, "21-30", 0, 475, "0x5 1x3 2x2 / 1x5 2x3 3x2 / 2x6 3x2 4x2 / 3x4 4x4 5x2"},
    {28, "21-30", 0, 475, "0x5 1x3 2x2 / 1x5 2x3 3x2 / 2x6 3x2 4x2 / 3x4 4x4 5x2"},
    {29, "21-30", 0, 500, "0x5 1x3 2x2 / 1x5 2x3 3x2 / 2x6 3x2 4x2 / 3x4 4x4 5x2"},
    {30, "21-30", 1, 500, "0x4 1x3 2x2 / 1x4 2x3 3x2 / 2x5 3x2 4x2 / 5x1B 3x2 4x3 5x2"},
    {31, "31-40", 0, 525, "0x6 1x3 2x2 / 1x6 2x3 3x2 / 2x7 3x2 4x2 / 3x5 4x4 5x2"},
    {32, "31-40", 0, 525, "0x5 1x3 2x2 / 1x5 2x3 3x2 / 3x4 4x4 5x2 / 4x5 5x3 6x2"},
    {33, "31-40", 0, 550, "0x4 1x3 2x3 / 1x5 2x3 3x2 / 3x3 4x4 5x3 / 4x5 5x3 6x2"},
    {34, "31-40", 0, 550, "0x4 1x3 2x3 / 1x5 2x3 3x2 / 3x3 4x4 5x3 / 4x5 5x3 6x2"},
    {35, "31-40", 1, 575, "0x4 1x3 2x3 / 1x5 2x3 3x2 / 3x3 4x4 5x3 / 4x1B 4x5 5x2 6x1"},
    {36, "31-40", 0, 575, "0x5 1x3 2x3 / 1x6 2x3 3x2 / 3x3 4x5 5x3 / 4x6 5x3 6x2"},
    {37, "31-40", 0, 600, "0x5 1x3 2x3 / 1x6 2x3 3x2 / 3x3 4x5 5x3 / 4x6 5x3 6x2"},
    {38, "31-40", 0, 600, "0x5 1x3 2x3 / 1x6 2x3 3x2 / 3x3 4x5 5x3 / 4x6 5x3 6x2"},
    {39, "31-40", 0, 625, "0x5 1x3 2x3 / 1x6 2x3 3x2 / 3x3 4x5 5x3 / 4x6 5x3 6x2"},
    {40, "31-40", 1, 625, "0x4 1x3 2x3 / 1x4 2x3 3x2 / 3x1 4x5 5x3 / 7x1B 4x2 5x3 6x2"},
    {41, "41-50", 0, 650, "0x4 1x3 2x3 / 1x4 2x3 3x2 / 3x1 4x5 5x3 / 4x4 5x3 6x2"},
    {42, "41-50", 0, 650, "0x4 1x3 2x3 / 2x4 3x2 4x3 / 3x1 4x5 5x3 / 5x4 6x2 7x3"},
    {43, "41-50", 0, 675, "0x4 1x4 2x3 / 2x5 3x2 4x3 / 3x1 4x6 5x3 / 5x5 6x2 7x3"},
    {44, "41-50", 0, 675, "0x4 1x4 2x3 / 2x5 3x2 4x3 / 3x1 4x6 5x3 / 5x5 6x2 7x3"},
    {45, "41-50", 1, 700, "0x4 1x4 2x3 / 1x3 2x4 3x2 / 2x4 3x2 4x3 / 4x3 5x4 6x2 / 5x1B 5x2 6x1 7x2"},
    {46, "41-50", 0, 700, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x4 6x2 7x3"},
    {47, "41-50", 0, 725, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x4 6x2 7x3"},
    {48, "41-50", 0, 725, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x4 6x2 7x3"},
    {49, "41-50", 0, 750, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x4 6x2 7x3"},
    {50, "41-50", 1, 750, "0x4 1x4 2x3 / 1x3 2x4 3x2 / 2x4 3x2 4x3 / 4x3 5x4 6x2 / 4x1B 5x2 6x1 7x2"},
    {51, "51-60", 0, 775, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x4 6x2 7x3"},
    {52, "51-60", 0, 775, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x4 6x2 7x3"},
    {53, "51-60", 0, 800, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x3 6x2 7x3"},
    {54, "51-60", 0, 800, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x3 6x2 7x3"},
    {55, "51-60", 1, 825, "0x4 1x4 2x3 / 1x3 2x4 3x2 / 2x4 3x2 4x3 / 4x3 5x4 6x2 / 7x1B 5x2 6x1 7x2"},
    {56, "51-60", 0, 825, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x3 6x2 7x3"},
    {57, "51-60", 0, 850, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x3 6x2 7x3"},
    {58, "51-60", 0, 850, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x3 6x2 7x3"},
    {59, "51-60", 0, 875, "0x4 1x4 2x3 / 1x4 2x4 3x2 / 2x5 3x2 4x3 / 4x4 5x4 6x2 / 5x3 6x2 7x3"},
    {60, "51-60", 1, 875, "0x4 1x4 2x3 / 1x2 2x4 3x2 / 2x3 3x2 4x3 / 4x2 5x4 6x2 / 5x1B 7x1B 5x1 6x1"},
};

// Writes a map's waves in the notation of Row::waves, keeping waves and entries in their stored
// order. For level 5 the first wave gives "0x3 1x1", then " /" is added and each further entry
// brings its own leading space, ending in "0x3 1x1 / 1x1B 0x2 1x1".
std::string Notation(const MapJson& m) {
    std::string text;
    for (size_t w = 0; w < m.m_Waves.size(); ++w) {
        // No space after the slash, because the next entry puts one in front of itself. An empty
        // wave in the middle would therefore read "0x3 / / 1x1", which matches no row.
        if (w > 0) text += " /";
        for (const auto& u : m.m_Waves[w].units) {
            // Only the very first entry goes without a leading space; after that the text is never
            // empty again.
            if (!text.empty()) text += " ";
            text += std::to_string(u.m_Type) + "x" + std::to_string(u.m_Amount) + (u.IsBoss() ? "B" : "");
        }
    }
    return text;
}

TEST(LevelGenerator, ReproducesTheDesignTable) {
    // Ties the table to the generator's own level count, so a level added on one side without the
    // other fails here before any row is compared.
    ASSERT_EQ(std::size(kTable), static_cast<size_t>(LevelGenerator::kShippedLevels));
    for (const Row& row : kTable) {
        // The settings come from BuiltIn(), not from a configuration file, so the result does not
        // hang on an assets root that another test may have set.
        MapJson m = LevelGenerator::Generate(row.level, LevelConfig::BuiltIn());
        // Adds the level to the message of each failure below, since the same expectations run for
        // every row.
        SCOPED_TRACE("level " + std::to_string(row.level));
        // Joins the two bounds in the form the row uses, so one comparison covers both: 11 and 20
        // become "11-20".
        EXPECT_EQ(std::to_string(m.m_MinLevel) + "-" + std::to_string(m.m_MaxLevel), row.area);
        // Integer division groups the levels by ten: 1 to 10 give 0, 11 gives 1 and 60 gives 5.
        EXPECT_EQ(m.m_MapEnvi, (row.level - 1) / 10);
        EXPECT_EQ(m.m_Mode, row.mode);
        EXPECT_EQ(m.m_lvGold, row.gold);
        // One comparison covers the type, amount, boss mark and order of every entry, and a
        // mismatch prints both texts in full.
        EXPECT_EQ(Notation(m), row.waves);
        // The map stores the wave count apart from the waves themselves, so the two could drift
        // apart without this.
        EXPECT_EQ(m.m_WaveAmount, static_cast<int>(m.m_Waves.size()));
    }
}

// Checks rules that hold whatever the table says, so they still guard the levels when the
// generator and the table are changed together.
TEST(LevelGenerator, EveryLevelFitsTheStageAndCanBeCleared) {
    for (int level = 1; level <= LevelGenerator::kShippedLevels; ++level) {
        MapJson m = LevelGenerator::Generate(level, LevelConfig::BuiltIn());
        SCOPED_TRACE("level " + std::to_string(level));
        // The fullest first waves in the table hold 11 enemies, such as level 43 with 4 + 4 + 3,
        // which leaves one position spare.
        EXPECT_LE(m.m_Waves.front().EnemyCount(), 12) << "the first wave stands on the 12 enemy positions";
        // Applies to every wave, bosses included; the smallest waves in the table hold 3, as in
        // level 1.
        for (const auto& w : m.m_Waves)
            EXPECT_GE(w.EnemyCount(), 2);
        // Only the first wave is held to this. Later waves may contain bosses, and level 60 ends
        // with two of them.
        for (const auto& u : m.m_Waves.front().units)
            EXPECT_FALSE(u.IsBoss()) << "bosses walk in, never stand in the first wave";
    }
}

} // namespace
