// Balance texts, the rounding-down abbreviation and the time texts, as tables.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/AbbrevationUtility.h"
#include "core/FormatTextHelper.h"

namespace coretest {

// Digits past the first decimal are cut, so 1999 gives "1.9K" and not "2.0K". From 1000 up one
// decimal is kept even when it is zero, while smaller and negative values print as plain digits.
// INT_MIN is a row because its negation does not fit in an int.
TEST(FormatText, LeadingDigitsWithSuffixAndNoRounding) {
    const struct {
        int coin;
        const char* text;
    } cases[] = {
        {99, "99"},
        {100, "100"},
        {512, "512"},
        {999, "999"},
        {1000, "1.0K"},
        {1234, "1.2K"},
        {1999, "1.9K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {123456, "123.4K"},
        {1999999, "1.9M"},
        {12345678, "12.3M"},
        {123456789, "123.4M"},
        {2147483647, "2.1B"},
        {0, "0"},
        {-5000, "-5000"},
        {INT_MIN, "-2147483648"},
    };
    for (auto& c : cases)
        EXPECT_EQ(FormatTextHelper::FormatText(c.coin), c.text) << c.coin;
}

// Unlike FormatText, this keeps no decimal once a suffix applies and it scales negatives too. The
// floor goes toward minus infinity: -1500 / 1000 is -1.5, which gives "-2K". Values under 1000 in
// size are left whole, so 12.5 keeps its fraction.
TEST(AbbreviateNumber, FloorOfTheLargestReachedKey) {
    const struct {
        float number;
        const char* text;
    } cases[] = {
        {999, "999"},   {1000, "1K"},   {2500, "2K"},    {-1500, "-2K"}, {999999, "999K"},  {1000000, "1M"},
        {2.5e9f, "2B"}, {-999, "-999"}, {12.5f, "12.5"}, {0, "0"},       {-1000000, "-1M"},
    };
    for (auto& c : cases)
        EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
}

TEST(TimeText, FormatsTwoThreeAndFour) {
    // One of each unit, 90061 seconds in all, so each field of type 4 reads 01.
    const int oneDayHourMinuteSecond = 86400 + 3600 + 60 + 1;
    // The largest unit of a type is not wrapped: type 2 shows 4500 seconds as "75:00". Fractions
    // are dropped, so 65.9 reads "01:05", and types other than 2, 3 and 4 give an empty text.
    const struct {
        int type;
        double seconds;
        const char* text;
    } cases[] = {
        {3, 3725, "01:02:05"},
        {2, 65.9, "01:05"},
        {4, oneDayHourMinuteSecond, "01D:01H:01M:01S"},
        {2, 75 * 60, "75:00"},
        {2, 0, "00:00"},
        {2, 59.99, "00:59"},
        {3, 0, "00:00:00"},
        {3, 600 * 60 - 1, "09:59:59"},
        {3, 600 * 60, "10:00:00"},
        {3, 14400, "04:00:00"},
        {4, 0, "00D:00H:00M:00S"},
        {4, 9 * 86400 + 23 * 3600 + 59 * 60 + 59, "09D:23H:59M:59S"},
        {4, 10 * 86400, "10D:00H:00M:00S"},
        {3, -0.4, "00:00:00"}, // a cooldown a frame past zero
        {0, 3725, ""},
        {1, 3725, ""},
        {5, 3725, ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(FormatTextHelper::ConvertSecondsToDateTimeFormat(c.type, c.seconds), c.text)
            << "type " << c.type << ", " << c.seconds << " s";
    }
}

} // namespace coretest
