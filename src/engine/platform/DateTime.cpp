/*
 * Converts between calendar fields, 100 ns ticks, a packed 64-bit form and ISO text. Fields become
 * ticks through TicksFromFields; the getters go the other way, from LocalTicks split into a day
 * number and the ticks within that day. The stored value is always the UTC instant, so local input
 * has its offset subtracted on the way in and LocalTicks adds it again on the way out. The C++
 * calendar types count from 1970, and one day constant bridges the two epochs.
 */
#include "engine/platform/DateTime.h"

#include "engine/platform/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Must agree with kUnixEpochTicks: 719162 days times kTicksPerDay is 621355968000000000.
constexpr int64_t kDaysFrom0001To1970 = 719'162;
// The low 62 bits. kMaxTicks is below 2^62, so a tick count in range fits without touching the
// kind bits.
constexpr int64_t kTickMask = (int64_t{1} << 62) - 1;

// C++ division truncates toward zero, which would put a negative tick count on the wrong day.
// LocalTicks can be negative when a negative offset is applied near year 1. FloorDiv(-1, 10) is -1
// and FloorMod(-1, 10) is 9, where / and % give 0 and -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

// Days since 0001-01-01 of the proleptic Gregorian calendar; month and day carry over.
int64_t DaysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    // Month arithmetic carries into the year: month 13 becomes January plus 12 months, and month 0
    // is December of the year before. The day is added later as a plain count, so it carries too.
    year_month ym = std::chrono::year{year} / January + months{month - 1};
    sys_days first = ym / std::chrono::day{1};
    return first.time_since_epoch().count() + kDaysFrom0001To1970 + (day - 1);
}

std::chrono::year_month_day CivilFromDays(int64_t days) {
    using namespace std::chrono;
    return year_month_day{sys_days{std::chrono::days{days - kDaysFrom0001To1970}}};
}

int64_t TicksFromFields(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, month, day);
    // The time is a plain sum, so hour 25 runs into the next day. Hours and minutes are widened
    // before multiplying to keep large values from overflowing int.
    int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return days * DateTime::kTicksPerDay + seconds * DateTime::kTicksPerSecond;
}

int64_t TicksOfDay(const DateTime& t) {
    return FloorMod(t.LocalTicks(), DateTime::kTicksPerDay);
}
std::chrono::year_month_day Date(const DateTime& t) {
    return CivilFromDays(FloorDiv(t.LocalTicks(), DateTime::kTicksPerDay));
}

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
    // On failure neither pos nor out has changed.
    if (pos + count > text.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    out = v;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

DateTime DateTime::UtcFromFields(int year, int month, int day, int hour, int minute, int second) {
    return Utc(TicksFromFields(year, month, day, hour, minute, second));
}

DateTime DateTime::LocalFromFields(int year, int month, int day, int hour, int minute, int second,
                                   int offsetMinutes) {
    int64_t local = TicksFromFields(year, month, day, hour, minute, second);
    // Local time minus offset is UTC: 12:00 at +60 minutes is stored as 11:00.
    return Local(local - offsetMinutes * kTicksPerMinute, offsetMinutes);
}

// The offset is not part of the result. Kind Local sets bit 63, so such values are negative as
// signed numbers.
int64_t DateTime::ToBinary() const {
    auto kindBits = static_cast<uint64_t>(kind_) << 62;
    return static_cast<int64_t>(kindBits | (static_cast<uint64_t>(utcTicks_) & kTickMask));
}

DateTime DateTime::FromBinary(int64_t binary) {
    int64_t ticks = binary & kTickMask;
    // Shifted as unsigned so that the kind comes down as 0 to 3 instead of being sign-extended.
    switch (static_cast<uint64_t>(binary) >> 62) {
    case 0:
        return Unspecified(ticks);
    case 1:
        return Utc(ticks);
    default:
        return Local(ticks, WallClock::Current().LocalOffsetMinutesAt(ticks));
    }
}

double DateTime::SecondsBetween(const DateTime& a, const DateTime& b) {
    // Subtract as integers first: present-day tick counts exceed the 53 bits a double holds
    // exactly, while their difference is usually small.
    return static_cast<double>(b.utcTicks_ - a.utcTicks_) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    DateTime r = *this;
    if (std::isnan(seconds)) return r;
    // This sum is only an estimate, coarse by about a hundred ticks for present-day dates. It
    // decides the clamping, infinities included, and so keeps llround below within the range of
    // int64_t.
    double ticks = static_cast<double>(utcTicks_) + seconds * static_cast<double>(kTicksPerSecond);
    if (ticks <= 0.0) {
        r.utcTicks_ = 0;
    } else if (ticks >= static_cast<double>(kMaxTicks)) {
        r.utcTicks_ = kMaxTicks;
    } else {
        // Round the step, not the sum, so small steps stay exact far from year 1.
        r.utcTicks_ = utcTicks_ + std::llround(seconds * static_cast<double>(kTicksPerSecond));
        // Near either limit the estimate can lie inside the range while the exact sum falls
        // outside.
        if (r.utcTicks_ < 0) r.utcTicks_ = 0;
        if (r.utcTicks_ > kMaxTicks) r.utcTicks_ = kMaxTicks;
    }
    return r;
}

int DateTime::Year() const {
    return static_cast<int>(Date(*this).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Date(*this).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Date(*this).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TicksOfDay(*this) / (60 * kTicksPerMinute));
}
int DateTime::Minute() const {
    // Whole minutes since midnight, then the part within the hour.
    return static_cast<int>(TicksOfDay(*this) / kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TicksOfDay(*this) / kTicksPerSecond % 60);
}
int DateTime::SubSecondTicks() const {
    return static_cast<int>(TicksOfDay(*this) % kTicksPerSecond);
}

std::string DateTime::ToIsoString() const {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", Year(), Month(), Day(),
                          Hour(), Minute(), Second(), SubSecondTicks());
    std::string text(buf, static_cast<size_t>(n));
    if (kind_ == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The sign is written separately, so -90 minutes gives "-01:30" and offsets under an hour
        // keep their minus.
        int off = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', off / 60, off % 60);
        text += buf;
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return std::nullopt;
    // TicksFromFields would silently carry month 13 or second 60 over, so the ranges are checked
    // before it is called.
    if (year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    using namespace std::chrono;
    // The calendar check rejects days the month lacks, such as 31 April or 29 February outside a
    // leap year.
    if (day < 1 || !year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                   std::chrono::day{static_cast<unsigned>(day)}}
                        .ok())
        return std::nullopt;

    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        // Stops after seven digits, the resolution of a tick. An eighth digit stays at pos and is
        // then refused as an unknown suffix.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5 with one digit and becomes 5000000.
        for (int i = digits; i < 7; ++i)
            fraction *= 10;
    }

    int64_t local = TicksFromFields(year, month, day, hour, minute, second) + fraction;
    if (pos == text.size()) return Unspecified(local);
    if (text[pos] == 'Z' && pos + 1 == text.size()) return Utc(local);
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offH, offM;
    if (!ReadDigits(text, pos, 2, offH) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, offM) ||
        pos != text.size() || offH > 23 || offM > 59)
        return std::nullopt;
    // The sign covers hours and minutes together: "-01:30" is -90.
    int offset = sign * (offH * 60 + offM);
    int64_t utc = local - offset * kTicksPerMinute;
    // The offset can push a valid local time outside the supported years, for example
    // 0001-01-01T00:00:00+01:00.
    if (utc < 0 || utc > kMaxTicks) return std::nullopt;
    return Local(utc, offset);
}

} // namespace engine
