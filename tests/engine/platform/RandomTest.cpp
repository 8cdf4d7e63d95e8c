#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

namespace engine {
namespace {

TEST(RandomTest, KnownFirstValuesArePinned) {
    // xoshiro256** seeded through splitmix64; a change here breaks every recorded replay.
    Random zero(0);
    EXPECT_EQ(zero.Next(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(zero.Next(), 0xbf6e1f784956452aULL);
    EXPECT_EQ(zero.Next(), 0x1a5f849d4933e6e0ULL);

    Random r(42);
    const int expected[] = {42, 2, 9, 93, 76, 84, 54, 7};
    for (int e : expected)
        EXPECT_EQ(r.Range(0, 100), e);

    r.Seed(42);
    EXPECT_FLOAT_EQ(r.Value(), 0.08386296f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(12345), b(7);
    b.Seed(12345);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Next(), b.Next());
    Random c(12346);
    a.Seed(12345);
    EXPECT_NE(a.Next(), c.Next());

    Random::Global().Seed(99);
    int first = Random::Global().RangeInclusive(1, 100);
    Random::Global().Seed(99);
    EXPECT_EQ(Random::Global().RangeInclusive(1, 100), first);
}

TEST(RandomTest, EmptyRangesReturnTheirStartWithoutDrawing) {
    Random r(1), twin(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.RangeInclusive(5, 4), 5);
    EXPECT_EQ(r.Index(0), 0);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.Real(3.0, 1.0), 3.0);
    EXPECT_EQ(r.Next(), twin.Next());
}

TEST(RandomTest, IntegerDrawsStayInRangeAndReachBothEnds) {
    struct Case {
        int a, b;
        bool inclusive;
    };
    const Case cases[] = {{-5, 4, true}, {-9, 8, true},  {0, 2, false},
                          {7, 8, true},  {1, 100, true}, {0, 12, false}};
    Random r(2024);
    for (const Case& c : cases) {
        int hi = c.inclusive ? c.b : c.b - 1;
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 5000; ++i) {
            int v = c.inclusive ? r.RangeInclusive(c.a, c.b) : r.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, hi);
            sawLow |= v == c.a;
            sawHigh |= v == hi;
        }
        EXPECT_TRUE(sawLow && sawHigh) << c.a << ".." << c.b;
    }
    // Spans that overflow an int.
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        (void)r.RangeInclusive(INT_MIN, INT_MAX);
    }
}

TEST(RandomTest, DiceAreFair) {
    Random r(5);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i)
        ++counts[static_cast<size_t>(r.RangeInclusive(1, 6) - 1)];
    for (int c : counts)
        EXPECT_NEAR(c, draws / 6, draws / 6 / 20);
}

TEST(RandomTest, RealDrawsAreHalfOpen) {
    Random r(3);
    for (int i = 0; i < 10000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        double d = r.Real(0.0, 100.0);
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 100.0);
        float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 3.0f);
    }
    // A range one float wide can only give its start.
    float next = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(r.Range(1.0f, next), 1.0f);
}

TEST(RandomTest, ForcedResultsComeFirstAndAreNotFitted) {
    Random r(8), twin(8);
    r.ForceNextInts({7, -3, 4});
    r.ForceNextFloats({0.25f, 150.0f});
    EXPECT_EQ(r.Range(0, 5), 7);
    EXPECT_EQ(r.Index(2), -3);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Value(), 0.25f);
    EXPECT_EQ(r.Real(0.0, 100.0), 150.0);
    EXPECT_EQ(r.ForcedIntsLeft(), 0u);
    EXPECT_EQ(r.ForcedFloatsLeft(), 0u);
    // The generator was not touched.
    EXPECT_EQ(r.Range(0, 1000), twin.Range(0, 1000));

    r.ForceNextInts({1});
    r.ClearForced();
    EXPECT_EQ(r.Next(), twin.Next());
}

} // namespace
} // namespace engine
