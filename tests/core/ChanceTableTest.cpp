// The weighted chance table and the percent roll: draws by number, merging, ignored weights,
// percentages, and random draws with forced results from the game's random source.
#include <gtest/gtest.h>

#include <string>

#include "core/ChanceTable.h"
#include "core/RandomHelper.h"
#include "engine/platform/Random.h"

namespace {

// Checks how a weighted table turns a number into an item, and how a percentage is rolled. Most
// tests build a small table, often AB(), and read it back by number, by item or as a whole. The
// random tests queue results in the process-wide engine::Random or seed it, so the fixture empties
// that queue around each test.
class ChanceTableTest : public ::testing::Test {
protected:
    // Forced results live in a global, so leftovers from an earlier test would be drawn here
    // first.
    void SetUp() override { engine::Random::Global().ClearForced(); }
    void TearDown() override { engine::Random::Global().ClearForced(); }

    // (A, 1), (B, 3): items 1 and 2 with the default 0 for "nothing".
    static ChanceTable<int> AB() {
        ChanceTable<int> t;
        t.AddItem(1, 1);
        t.AddItem(2, 3);
        return t;
    }
};

TEST_F(ChanceTableTest, GetItemWalksTheRunningSums) {
    const ChanceTable<int> t = AB();
    const struct {
        int no;
        // With weights 1 and 3 the running sums are 1 and 4: number 0 belongs to item 1, numbers 1
        // to 3 to item 2, and 4 upwards gives the default. A negative number lands on the first
        // item.
        int item;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 0}, {100, 0}, {-1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(t.GetItem(c.no), c.item) << "GetItem(" << c.no << ")";
    EXPECT_EQ(t.Total(), 4);
    EXPECT_FLOAT_EQ(t.GetPercentage(2), 75.0f);
    EXPECT_FLOAT_EQ(t.GetPercentage(1), 25.0f);
    EXPECT_FLOAT_EQ(t.GetPercentage(3), 0.0f);
}

TEST_F(ChanceTableTest, RepeatedAddsMergeAtTheFirstPosition) {
    ChanceTable<std::string> t;
    t.AddItem("gold", 10);
    t.AddItem("gem", 2);
    // The second gold raises the first entry to 15, so gold covers 0 to 14, gem 15 and 16, and 17
    // is past the end.
    t.AddItem("gold", 5);
    ASSERT_EQ(t.Table().size(), 2u);
    EXPECT_EQ(t.Table()[0].id, "gold");
    EXPECT_EQ(t.Table()[0].chance, 15);
    EXPECT_EQ(t.GetValue("gold"), 15);
    EXPECT_EQ(t.GetValue("box"), 0);
    EXPECT_EQ(t.Total(), 17);
    EXPECT_EQ(t.GetItem(14), "gold");
    EXPECT_EQ(t.GetItem(15), "gem");
    EXPECT_EQ(t.GetItem(17), "") << "the default of the type";
}

TEST_F(ChanceTableTest, ZeroAndNegativeWeightsChangeNothing) {
    ChanceTable<int> t = AB();
    t.AddItem(3, 0);
    t.AddItem(4, -5);
    // Item 1 keeps its weight of 1: a negative amount is not subtracted.
    t.AddItem(1, -1);
    EXPECT_EQ(t.Table().size(), 2u);
    EXPECT_EQ(t.GetValue(1), 1);
    EXPECT_EQ(t.Total(), 4);
}

TEST_F(ChanceTableTest, ObjectsCompareByIdentity) {
    // Both ints hold 0, so comparing the pointed-to values would merge them into one entry.
    int a = 0, b = 0;
    ChanceTable<const int*> t;
    t.AddItem(&a, 2);
    t.AddItem(&b, 2);
    t.AddItem(&a, 1);
    EXPECT_EQ(t.Table().size(), 2u);
    EXPECT_EQ(t.GetValue(&a), 3);
    EXPECT_EQ(t.GetItem(5), nullptr);
}

TEST_F(ChanceTableTest, GetRandomItemDrawsOneIntBelowTheTotal) {
    const ChanceTable<int> t = AB();
    // The draws 0, 1, 3, 2 map to items 1, 2, 2, 2, and the emptied queue shows that each call
    // used exactly one int.
    engine::Random::Global().ForceNextInts({0, 1, 3, 2});
    EXPECT_EQ(t.GetRandomItem(), 1);
    EXPECT_EQ(t.GetRandomItem(), 2);
    EXPECT_EQ(t.GetRandomItem(), 2);
    EXPECT_EQ(t.GetRandomItem(), 2);
    EXPECT_EQ(engine::Random::Global().ForcedIntsLeft(), 0u);

    // Unforced: every draw lands in [0, total), so each entry comes up in proportion to its weight.
    engine::Random::Global().Seed(7);
    int bs = 0;
    for (int i = 0; i < 4000; ++i)
        bs += t.GetRandomItem() == 2 ? 1 : 0;
    EXPECT_NEAR(bs / 4000.0, 0.75, 0.03);
}

TEST_F(ChanceTableTest, EmptyTableGivesTheDefault) {
    ChanceTable<int> t;
    engine::Random::Global().ForceNextInts({0});
    EXPECT_EQ(t.GetRandomItem(), 0);
    // A total of 0 must yield 0 and not the NaN of 0/0.
    EXPECT_FLOAT_EQ(t.GetPercentage(1), 0.0f);
}

TEST_F(ChanceTableTest, ClearAndCopyRebuildTheTable) {
    ChanceTable<int> copy;
    // This entry must vanish: a merging copy would total 104.
    copy.AddItem(9, 100);
    copy.CopyTable(AB());
    EXPECT_EQ(copy.Table().size(), 2u);
    EXPECT_EQ(copy.GetValue(9), 0);
    EXPECT_EQ(copy.Total(), 4);
    EXPECT_EQ(copy.GetItem(1), 2);

    // Clearing the target before reading the source would empty both here.
    copy.CopyTable(copy);
    EXPECT_EQ(copy.Total(), 4) << "copying a table onto itself keeps it";

    copy.ClearTable();
    EXPECT_TRUE(copy.Table().empty());
    EXPECT_EQ(copy.Total(), 0);
    EXPECT_EQ(copy.GetItem(0), 0);
}

TEST_F(ChanceTableTest, PercentRollAgainstOneToHundred) {
    const struct {
        float percent;
        int roll;
        bool success;
    } cases[] = {{0.0f, 1, false},  {-5.0f, 1, false},  {100.0f, 100, true}, {150.0f, 100, true},
                 {75.0f, 75, true}, {75.0f, 76, false}, {30.5f, 30, true},   {30.5f, 31, false}};
    // A roll succeeds when it is not above the percentage: 30.5 accepts 30 and refuses 31.
    for (const auto& c : cases) {
        engine::Random::Global().ForceNextInts({c.roll});
        EXPECT_EQ(RandomHelper::Random2Probability(c.percent), c.success)
            << c.percent << " against " << c.roll;
    }

    // Unforced rolls must stay within 1 to 100, since a roll of 0 would let 0 percent succeed.
    engine::Random::Global().Seed(3);
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(RandomHelper::Random2Probability(0.0f));
        EXPECT_TRUE(RandomHelper::Random2Probability(100.0f));
    }
}

} // namespace
