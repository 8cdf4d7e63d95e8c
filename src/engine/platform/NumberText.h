#pragma once
// Numbers to text and back, independent of the C locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "-42".
std::string IntText(int64_t value);

// General format with up to 7 significant digits and no trailing zeros: 1.5f -> "1.5",
// 1234567 -> "1234567", 12345678 -> "1.234568E+07", 0.00001 -> "1E-05". "NaN", "Infinity",
// "-Infinity"; negative zero reads "0".
std::string GeneralText(float value);

// Fixed decimals (0-17), halves rounded away from zero on the shortest decimal form of the value, so
// 2.345 -> "2.35" and -0.125 -> "-0.13" as a reader expects; a result of zero has no sign.
std::string FixedText(double value, int decimals = 2);
std::string FixedText(float value, int decimals = 2);

// The shortest text that reads back to the same double ("0.1", "1e+300", "-0", "inf", "nan").
std::string RoundTripText(double value);
// Exactly a decimal floating-point number as RoundTripText writes it; no spaces, no leading '+'.
std::optional<double> ParseDouble(std::string_view text);

// Exactly an optional sign and decimal digits, in range; no spaces, no fraction.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

} // namespace engine
