/*
 * Formats and parses numbers with to_chars and from_chars, which ignore the locale. Fixed-decimal
 * output takes the shortest scientific text of the value and rounds it digit by digit, then places
 * the point. The parsers accept a text only if the whole of it is consumed and the value is in
 * range.
 */
#include "engine/platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

std::string NonFinite(double value) {
    // NaN goes first because it compares false with 0 and would come out as "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The decimal digits of `value`'s shortest form as an integer scaled by 10^decimals, rounded half away
// from zero; works on the text so no binary rounding creeps in.
template <class F> std::string Fixed(F value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    decimals = std::clamp(decimals, 0, 17);
    char buf[64];
    // Formats in the value's own type: 0.1f gives the digit 1, where widening it to double first
    // would expose its binary error.
    auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    std::string_view s(buf, static_cast<size_t>(end - buf));
    const bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);

    const size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e)) {
        if (c != '.') digits += c;
    }
    std::string_view expText = s.substr(e + 1);
    const bool expNegative = expText.front() == '-';
    int exponent = 0;
    // Skips the sign, since from_chars does not accept '+'.
    std::from_chars(expText.data() + 1, expText.data() + expText.size(), exponent);
    if (expNegative) exponent = -exponent;

    // value = 0.d1d2d3... * 10^(exponent + 1); keep the digits down to 10^-decimals.
    const int keep = exponent + 1 + decimals;
    std::string scaled;
    // keep counts the leading digits that survive. For 2.345 with 2 decimals the digits are 2345
    // and keep is 3, so 234 is kept and the following 5 rounds it up to 235, giving "2.35".
    if (keep <= 0) {
        // At keep 0 the first digit sits just below the last decimal: 0.006 with 2 decimals
        // becomes "1", then "0.01". Below 0 the value is too small to round up.
        scaled = (keep == 0 && digits.front() >= '5') ? "1" : "0";
    } else if (static_cast<size_t>(keep) >= digits.size()) {
        scaled = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    } else {
        scaled = digits.substr(0, static_cast<size_t>(keep));
        if (digits[static_cast<size_t>(keep)] >= '5') {
            // Carries through trailing nines: 9.995 keeps 999, which turns to 000 and gets a
            // leading 1, so the result is "10.00".
            int i = static_cast<int>(scaled.size()) - 1;
            for (; i >= 0 && scaled[static_cast<size_t>(i)] == '9'; --i)
                scaled[static_cast<size_t>(i)] = '0';
            if (i < 0) {
                scaled.insert(scaled.begin(), '1');
            } else {
                ++scaled[static_cast<size_t>(i)];
            }
        }
    }
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    // Pads on the left so that at least one digit stands before the point.
    if (scaled.size() < static_cast<size_t>(decimals) + 1)
        scaled.insert(0, static_cast<size_t>(decimals) + 1 - scaled.size(), '0');
    const size_t point = scaled.size() - static_cast<size_t>(decimals);
    std::string text = (negative && !zero) ? "-" : "";
    text += scaled.substr(0, point);
    if (decimals > 0) text += "." + scaled.substr(point);
    return text;
}

template <class I> std::optional<I> ParseInteger(std::string_view text) {
    size_t firstDigit = 0;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '-') {
        firstDigit = 1;
    }
    // A digit must follow the sign. This also refuses "+-5", where stripping the plus would leave
    // a number from_chars accepts.
    if (text.size() <= firstDigit || text[firstDigit] < '0' || text[firstDigit] > '9') return std::nullopt;
    I value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::string IntText(int64_t value) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

std::string GeneralText(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Negative zero compares equal to 0, so it loses its sign here.
    if (value == 0.0f) return "0";
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7).ptr;
    std::string text(buf, end);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::string FixedText(double value, int decimals) {
    return Fixed(value, decimals);
}
std::string FixedText(float value, int decimals) {
    return Fixed(value, decimals);
}

std::string RoundTripText(double value) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

std::optional<double> ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects trailing characters as well as values outside the range of double.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

} // namespace engine
