/*
 * Checks three decision functions of the autoplay bot on hand-made input, with no scene or runner:
 * where to aim at a crowd, which two items to merge, and how finished games become a per-level
 * summary and a text chart. Each test calls its function directly and compares the result with
 * values worked out by hand. No state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "app/Autoplay.h"

using autoplay::FieldPoint;
using autoplay::SlotItem;

TEST(AutoplayDecisions, DensestGroupAimsAtTheCrowdNotTheStraggler) {
    EXPECT_FALSE(autoplay::DensestGroup({}, 2.0));
    // Three close together on the right, one alone on the left: the centre of the three.
    auto p = autoplay::DensestGroup({{-4, 0}, {2, 1}, {2.5, 1.5}, {3, 1}}, 2.0);
    ASSERT_TRUE(p);
    // The mean of (2, 1), (2.5, 1.5) and (3, 1): x = 7.5 / 3 and z = 3.5 / 3. The straggler at x =
    // -4 does not pull it.
    EXPECT_NEAR(p->x, 2.5, 1e-9);
    EXPECT_NEAR(p->z, 7.0 / 6.0, 1e-9);
    // Two groups of one each: the one nearer the heroes (lower z).
    p = autoplay::DensestGroup({{0, 5}, {1, -3}}, 1.0);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->z, -3);
}

TEST(AutoplayDecisions, MergeChoicePrefersHighLevelsAndTheEquippedItem) {
    // An item reads slot, kind, level; the wanted pair is the slot moved from, then the slot moved
    // onto. Kind and level must both match: in the first case slot 0 shares its kind with slot 10
    // and its level with slot 11, and merges with neither.
    struct Case {
        const char* what;
        std::vector<SlotItem> items;
        std::optional<std::pair<int, int>> want;
    };
    const std::vector<Case> cases = {
        {"nothing alike", {{0, 4, 0}, {10, 4, 1}, {11, 5, 0}}, std::nullopt},
        {"two in the grid: the later onto the earlier", {{10, 1, 0}, {12, 1, 0}}, std::make_pair(12, 10)},
        {"the equipped one grows", {{4, 1, 2}, {15, 1, 2}}, std::make_pair(15, 4)},
        {"the higher pair first", {{10, 0, 0}, {11, 0, 0}, {12, 2, 3}, {13, 2, 3}}, std::make_pair(13, 12)},
        {"at the top level they stay", {{10, 1, 8}, {11, 1, 8}}, std::nullopt},
        {"an equipped pair beats a grid pair of the same level",
         {{10, 6, 1}, {11, 6, 1}, {0, 4, 1}, {14, 4, 1}},
         std::make_pair(14, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoplay::MergeChoice(c.items, 8, 8), c.want) << c.what;
}

TEST(AutoplayDecisions, SummaryCountsFirstTriesPerLevel) {
    auto game = [](int seed, int tries2) {
        return nlohmann::json{
            {"seed", seed},
            {"finished", true},
            {"levels",
             {{{"level", 1}, {"tries", 1}, {"won", true}, {"battleSeconds", 40.0}, {"goldBefore", 300},
               {"goldAfter", 500}, {"gemsBefore", 0}, {"gemsAfter", 0}, {"upgrades", 2}, {"talents", 0},
               {"merges", 1}, {"highestItemLevel", 2}},
              {{"level", 2}, {"tries", tries2}, {"won", true}, {"battleSeconds", 30.0 * tries2},
               {"goldBefore", 500}, {"goldAfter", 700}, {"gemsBefore", 0}, {"gemsAfter", 10}, {"upgrades", 1},
               {"talents", 0}, {"merges", 0}, {"highestItemLevel", 2}}}}};
    };
    // Level 2 is won on the first try in one game and on the third in the other: rate 1 / 2, mean
    // tries (1 + 3) / 2 = 2. A mean of battle time per game would be 60 s, so the 30 below shows
    // the division by battles.
    nlohmann::json r = autoplay::Summarise("bot", 2, {game(1, 1), game(2, 3)}, 1, 2);
    EXPECT_EQ(r["strategy"], "bot");
    ASSERT_EQ(r["levels"].size(), 2u);
    const auto& l2 = r["levels"][1];
    EXPECT_EQ(l2["level"], 2);
    EXPECT_DOUBLE_EQ(l2["firstTryWinRate"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(l2["meanTries"].get<double>(), 2.0);
    EXPECT_EQ(l2["maxTries"], 3);
    // Battle time is per battle: 30 + 90 s over four battles.
    EXPECT_DOUBLE_EQ(l2["meanBattleSeconds"].get<double>(), 30.0);
    EXPECT_DOUBLE_EQ(l2["gemsAfter"].get<double>(), 10.0);
    EXPECT_NE(autoplay::Chart({r}).find("First-try win rate"), std::string::npos);
}
