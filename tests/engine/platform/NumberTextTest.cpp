#include "engine/platform/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(NumberTextTest, GeneralFormatHasSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {3.14159265f, "3.141593"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {100.0f, "100"},
        {1e20f, "1E+20"},
        {2.5e-7f, "2.5E-07"},
        {0.3333333f, "0.3333333"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralText(c.value), c.text) << c.text;
    EXPECT_EQ(GeneralText(std::nanf("")), "NaN");
}

TEST(NumberTextTest, FixedRoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.345, 2, "2.35"},
        {2.344, 2, "2.34"},
        {-2.345, 2, "-2.35"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {0.005, 2, "0.01"},
        {0.004, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {9.995, 2, "10.00"},
        {99.999, 2, "100.00"},
        {1.0, 2, "1.00"},
        {0.0, 2, "0.00"},
        {1e-10, 2, "0.00"},
        {123456.0, 2, "123456.00"},
        {1.005, 2, "1.01"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.49, 0, "0"},
        {1.23456, 4, "1.2346"},
        {1e21, 1, "1000000000000000000000.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.text;
    // A float is rounded on its own shortest text, not on its double widening (0.145f is 0.14499999...).
    EXPECT_EQ(FixedText(0.145f), "0.15");
    EXPECT_EQ(FixedText(1.5f), "1.50");
}

TEST(NumberTextTest, RoundTripTextReadsBackToTheSameDouble) {
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             1.0 / 3.0,
                             123456789.125,
                             1e300,
                             -1e-300,
                             5e-324,
                             90.5,
                             -3509.5,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity()};
    for (double v : values) {
        std::string text = RoundTripText(v);
        auto back = ParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(std::signbit(*back), std::signbit(v)) << text;
        EXPECT_EQ(*back, v) << text;
    }
    EXPECT_EQ(RoundTripText(0.1), "0.1");
    EXPECT_EQ(RoundTripText(90.5), "90.5");
    EXPECT_FALSE(ParseDouble("").has_value());
    EXPECT_FALSE(ParseDouble(" 1").has_value());
    EXPECT_FALSE(ParseDouble("1,5").has_value());
    EXPECT_FALSE(ParseDouble("1.5x").has_value());
}

TEST(NumberTextTest, IntegersParseStrictly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';

    EXPECT_EQ(IntText(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(ParseInt64(IntText(INT64_MIN)), INT64_MIN);
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_FALSE(ParseInt64("9223372036854775808").has_value());
}

} // namespace
} // namespace engine
