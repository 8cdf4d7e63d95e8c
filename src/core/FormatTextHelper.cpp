/*
 * Builds display texts from digits by cutting, without rounding. Balances pick a pattern by their
 * number of digits, which Fill completes; times are split into whole minutes and leftover seconds,
 * from which the larger units follow.
 */
#include "core/FormatTextHelper.h"

#include <cmath>
#include <cstdint>

#include "engine/platform/NumberText.h"

namespace {

std::string TwoDigit(int64_t v) {
    // Negative values get no padding.
    return (v >= 0 && v <= 9 ? "0" : "") + engine::IntText(v);
}

// Fills "{0}", "{1}", ... with the characters of `digits`.
std::string Fill(const std::string& pattern, const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
            // The character between the braces must be a digit that indexes into `digits`.
            out += digits[static_cast<size_t>(pattern[i + 1] - '0')];
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

std::string FormatTextHelper::FormatText(int coin) {
    // Negatives must leave here, because their minus sign would count as a digit below: -1234 has
    // five characters.
    if (coin < 100) return engine::IntText(coin);
    const std::string digits = engine::IntText(coin);
    switch (digits.size()) {
    case 4:
        return Fill("{0}.{1}K", digits);
    case 5:
        // 12345 gives "12.3K": digits 0 and 1, then digit 2 as the decimal.
        return Fill("{0}{1}.{2}K", digits);
    case 6:
        return Fill("{0}{1}{2}.{3}K", digits);
    case 7:
        return Fill("{0}.{1}M", digits);
    case 8:
        return Fill("{0}{1}.{2}M", digits);
    case 9:
        return Fill("{0}{1}{2}.{3}M", digits);
    case 10:
        return Fill("{0}.{1}B", digits);
    default:
        // Takes the three-digit numbers, 100 to 999, unchanged.
        return digits;
    }
}

std::string FormatTextHelper::ConvertSecondsToDateTimeFormat(int type, double seconds) {
    // Converting NaN or infinity to an integer is undefined, so both show as zero time.
    if (!std::isfinite(seconds)) seconds = 0;
    const auto totalMinutes = static_cast<int64_t>(std::trunc(seconds / 60.0));
    const auto secs = static_cast<int64_t>(std::trunc(std::fmod(seconds, 60.0)));
    switch (type) {
    case 2:
        return TwoDigit(totalMinutes) + ":" + TwoDigit(secs);
    case 3: {
        // 600 minutes are 10 hours, so below that the hour needs a leading zero.
        const std::string hours = (totalMinutes < 600 ? "0" : "") + engine::IntText(totalMinutes / 60);
        return hours + ":" + TwoDigit(totalMinutes % 60) + ":" + TwoDigit(secs);
    }
    case 4: {
        const int64_t days = totalMinutes / 1440;
        // 90061 s are 1501 minutes: 1 day, 25 - 24 = 1 hour, 1 minute and 1 second.
        const int64_t hours = totalMinutes / 60 - 24 * days;
        // 14400 minutes are 10 days, the first two-digit count.
        const std::string dayText = (totalMinutes < 14400 ? "0" : "") + engine::IntText(days);
        return dayText + "D:" + TwoDigit(hours) + "H:" + TwoDigit(totalMinutes % 60) + "M:" + TwoDigit(secs) +
               "S";
    }
    default:
        return "";
    }
}
