#pragma once
// An instant on the wall clock: UTC ticks (100 ns since 0001-01-01T00:00:00 UTC) plus the local UTC
// offset that applied at that moment. Differences use the UTC instants, so a time-zone or daylight-saving
// change never distorts an elapsed time; calendar fields read in the value's own offset.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = 24 * 60 * kTicksPerMinute;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01T00:00:00Z
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;     // 9999-12-31T23:59:59.9999999

    // 0001-01-01T00:00:00, kind unspecified.
    DateTime() = default;

    static DateTime Utc(int64_t utcTicks) { return DateTime(utcTicks, 0, DateTimeKind::Utc); }
    static DateTime Local(int64_t utcTicks, int offsetMinutes) {
        return DateTime(utcTicks, offsetMinutes, DateTimeKind::Local);
    }
    // No zone: the ticks are read as if they were UTC.
    static DateTime Unspecified(int64_t ticks) { return DateTime(ticks, 0, DateTimeKind::Unspecified); }
    // From calendar fields; out-of-range fields carry over (day 32 of January is 1 February).
    static DateTime UtcFromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime LocalFromFields(int year, int month, int day, int hour, int minute, int second,
                                    int offsetMinutes);

    // The stored 64-bit form: bits 62-63 the kind, bits 0-61 the ticks (UTC ticks for a local value).
    int64_t ToBinary() const;
    // Exact inverse of ToBinary. A local value takes the current wall clock's offset at that instant;
    // kind bits 3 read as local.
    static DateTime FromBinary(int64_t binary);

    // (b - a) in seconds with fractions; negative when b is earlier. Never clamped.
    static double SecondsBetween(const DateTime& a, const DateTime& b);
    // Moves the instant by the seconds (rounded to the nearest tick, clamped to 0001..9999); the offset
    // stays as it is.
    DateTime AddSeconds(double seconds) const;

    int64_t UtcTicks() const { return utcTicks_; }
    // UTC ticks shifted by the offset: what a calendar on the wall shows.
    int64_t LocalTicks() const { return utcTicks_ + offsetMinutes_ * kTicksPerMinute; }
    int OffsetMinutes() const { return offsetMinutes_; }
    DateTimeKind Kind() const { return kind_; }

    // Calendar fields in the value's own offset.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 100 ns ticks within the second, 0..9999999.
    int SubSecondTicks() const;

    // "2026-12-23T12:39:15.1234567+01:00" for local, a trailing "Z" for UTC, no suffix when unspecified.
    // Covers the years 0001-9999.
    std::string ToIsoString() const;
    // Reads what ToIsoString writes; the fraction may have 1 to 7 digits or be absent.
    static std::optional<DateTime> ParseIso(std::string_view text);

    bool operator==(const DateTime&) const = default;

private:
    DateTime(int64_t utcTicks, int offsetMinutes, DateTimeKind kind)
        : utcTicks_(utcTicks), offsetMinutes_(offsetMinutes), kind_(kind) {}

    int64_t utcTicks_ = 0;
    int offsetMinutes_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace engine
