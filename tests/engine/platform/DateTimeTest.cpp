/*
 * Checks that a point in time survives being stored as a 64-bit number or as ISO text, and that
 * arithmetic on it works on instants rather than on clock readings. A value counts ticks of 100 ns
 * and has a kind; a local one also has an offset, which the stored number leaves out and decoding
 * takes from the current clock. The fixture therefore installs a manual clock before each test and
 * removes it afterwards, and tests move its time or offset to stand in for a clock change.
 */
#include "engine/platform/DateTime.h"
#include "engine/platform/ManualWallClock.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

// Decoding a local value reads the clock's offset, so every test installs its own clock.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::SetCurrent(&clock); }
    // The current clock is a pointer to a member of this fixture, so it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { WallClock::SetCurrent(nullptr); }
    ManualWallClock clock{DateTime::LocalFromFields(2026, 12, 23, 12, 39, 15, 60)};
};

TEST_F(DateTimeTest, BinaryRoundTripIsExactForEveryKind) {
    clock.SetOffsetMinutes(60);
    // The list covers the ends of the range: 01:00 on the first day of year 1 at UTC+1 is tick 0
    // in UTC.
    const DateTime cases[] = {
        DateTime(),
        DateTime::Unspecified(0),
        DateTime::Unspecified(639'012'345'678'901'234),
        DateTime::Utc(1),
        DateTime::Utc(DateTime::kMaxTicks),
        DateTime::UtcFromFields(1970, 1, 1),
        DateTime::LocalFromFields(2026, 12, 23, 12, 39, 15, 60).AddSeconds(0.1234567),
        DateTime::LocalFromFields(1, 1, 1, 1, 0, 0, 60),
        DateTime::LocalFromFields(9999, 12, 31, 23, 59, 59, 60),
    };
    for (const DateTime& t : cases) {
        int64_t binary = t.ToBinary();
        DateTime back = DateTime::FromBinary(binary);
        EXPECT_EQ(back, t) << t.ToIsoString();
        EXPECT_EQ(back.ToBinary(), binary);
    }
}

TEST_F(DateTimeTest, BinaryLayoutHasTheKindInTheTopBits) {
    EXPECT_EQ(DateTime::Unspecified(123).ToBinary(), 123);
    // UTC sets bit 62 and local sets the sign bit, which is why local values come out negative.
    EXPECT_EQ(DateTime::Utc(123).ToBinary(), (int64_t{1} << 62) + 123);
    // A local value stores its UTC ticks: the offset does not change the number.
    EXPECT_EQ(DateTime::Local(123, 60).ToBinary(), INT64_MIN + 123);
    EXPECT_EQ(DateTime::Local(123, -300).ToBinary(), INT64_MIN + 123);

    // Raw inputs of each kind decode to that kind.
    const int64_t ticks = 638'000'000'000'000'000;
    EXPECT_EQ(DateTime::FromBinary(ticks).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::FromBinary((int64_t{1} << 62) | ticks).Kind(), DateTimeKind::Utc);
    DateTime local = DateTime::FromBinary(INT64_MIN | ticks);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.UtcTicks(), ticks);
    // The raw number holds no offset; the 60 comes from the fixture's clock.
    EXPECT_EQ(local.OffsetMinutes(), 60);
}

TEST_F(DateTimeTest, CalendarFieldsReadInTheValuesOwnOffset) {
    // Half past midnight in UTC+1 is still the previous day in UTC.
    DateTime local = DateTime::LocalFromFields(2026, 3, 1, 0, 30, 5, 60);
    EXPECT_EQ(local.Year(), 2026);
    EXPECT_EQ(local.Month(), 3);
    EXPECT_EQ(local.Day(), 1);
    EXPECT_EQ(local.Hour(), 0);
    EXPECT_EQ(local.Minute(), 30);
    EXPECT_EQ(local.Second(), 5);
    DateTime utc = DateTime::Utc(local.UtcTicks());
    EXPECT_EQ(utc.Month(), 2);
    EXPECT_EQ(utc.Day(), 28);
    EXPECT_EQ(utc.Hour(), 23);

    DateTime west = DateTime::LocalFromFields(2024, 12, 31, 23, 0, 0, -330);
    EXPECT_EQ(west.Day(), 31);
    // 23:00 at five and a half hours behind UTC is 04:30 on 1 January 2025 in UTC.
    EXPECT_EQ(DateTime::Utc(west.UtcTicks()).Year(), 2025);
}

TEST_F(DateTimeTest, SecondsBetweenUsesInstantsAcrossAnOffsetChange) {
    clock.Set(DateTime::LocalFromFields(2026, 3, 29, 1, 59, 0, 60));
    DateTime before = clock.Now();
    int64_t stored = before.ToBinary();

    // Clocks go forward an hour while 90.5 s pass.
    clock.SetOffsetMinutes(120);
    clock.Advance(90.5);
    DateTime after = clock.Now();
    // 01:59:00 plus 90.5 s is 02:00:30.5 at the old offset, which reads 03:00:30.5 at the new one.
    EXPECT_EQ(after.Hour(), 3);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(before, after), 90.5);
    // The stored value is decoded while the clock's offset is 120 instead of 60, yet the
    // difference is unchanged because only the UTC ticks count.
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(DateTime::FromBinary(stored), after), 90.5);

    // A clock set back gives a negative difference; nothing clamps it.
    clock.Advance(-3600);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(before, clock.Now()), 90.5 - 3600);
}

TEST_F(DateTimeTest, AddSecondsKeepsFractionsAndClampsToTheCalendar) {
    DateTime t = DateTime::LocalFromFields(2026, 1, 1, 0, 0, 0, 60);
    EXPECT_EQ(t.AddSeconds(0.1234567).UtcTicks() - t.UtcTicks(), 1'234'567);
    EXPECT_EQ(t.AddSeconds(-1.5).UtcTicks() - t.UtcTicks(), -15'000'000);
    EXPECT_EQ(t.AddSeconds(86400).Day(), 2);
    EXPECT_EQ(t.AddSeconds(86400).OffsetMinutes(), 60);
    // 1e20 seconds is far more ticks than 64 bits can hold, so the result has to be limited
    // without overflowing on the way.
    EXPECT_EQ(t.AddSeconds(-1e20).UtcTicks(), 0);
    EXPECT_EQ(t.AddSeconds(1e20).UtcTicks(), DateTime::kMaxTicks);
}

TEST_F(DateTimeTest, IsoTextRoundTrips) {
    const char* texts[] = {
        "2026-12-23T12:39:15.1234567+01:00", "2026-12-23T12:39:15.0000000Z",
        "0001-01-01T00:00:00.0000000",       "9999-12-31T23:59:59.9999999Z",
        "2024-02-29T23:30:00.5000000-05:30",
    };
    for (const char* text : texts) {
        auto parsed = DateTime::ParseIso(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->ToIsoString(), text);
    }
    // Three ticks, the smallest steps the seven decimals can show.
    DateTime t = clock.Now().AddSeconds(0.0000003);
    EXPECT_EQ(DateTime::ParseIso(t.ToIsoString()), t);
    EXPECT_EQ(t.ToIsoString(), "2026-12-23T12:39:15.0000003+01:00");

    auto shortFraction = DateTime::ParseIso("2026-12-23T11:39:15.5Z");
    ASSERT_TRUE(shortFraction.has_value());
    // A short fraction is read as a decimal, so .5 is half a second and not five ticks. 11:39:15
    // in UTC is the clock's own 12:39:15 at UTC+1.
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(clock.Now(), *shortFraction), 0.5);
}

TEST_F(DateTimeTest, IsoParserRejectsMalformedText) {
    // Each entry breaks one rule, among them a day that February lacks, hour 24, a point without
    // digits, an eighth decimal, an offset without its colon and trailing text.
    const char* bad[] = {
        "",
        "2026-12-23",
        "2026-12-23 12:39:15",
        "2026-02-30T00:00:00",
        "2026-13-01T00:00:00",
        "2026-12-23T24:00:00",
        "2026-12-23T12:39:15.",
        "2026-12-23T12:39:15.12345678",
        "2026-12-23T12:39:15+0100",
        "2026-12-23T12:39:15Zx",
        "0000-01-01T00:00:00Z",
    };
    for (const char* text : bad)
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
}

TEST_F(DateTimeTest, CurrentClockIsReplaceableAndRestored) {
    EXPECT_EQ(Now(), clock.Now());
    // Passing null brings back the real clock, so the checks below can only give a kind and a
    // lower bound for the year. TearDown passes null once more.
    WallClock::SetCurrent(nullptr);
    DateTime real = Now();
    EXPECT_EQ(real.Kind(), DateTimeKind::Local);
    EXPECT_GE(real.Year(), 2024);
}

} // namespace
} // namespace engine
