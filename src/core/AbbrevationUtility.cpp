/*
 * Shortens a number to whole thousands, millions or billions with a suffix, always rounding down.
 */
#include "core/AbbrevationUtility.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/platform/NumberText.h"

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    // Largest first: the first key the magnitude reaches decides the suffix.
    static constexpr std::array<std::pair<float, const char*>, 3> kSuffixes{
        {{1000000000.0f, "B"}, {1000000.0f, "M"}, {1000.0f, "K"}}};
    for (const auto& [key, suffix] : kSuffixes) {
        if (std::fabs(number) >= key) {
            // Floors instead of rounding, so 999999 gives "999K", not "1M".
            const float whole = std::floor(number / key);
            // Casting a float beyond the int64_t range is undefined, so huge values and infinity
            // are formatted as floats.
            const std::string text = std::fabs(whole) < 9.0e18f ? engine::IntText(static_cast<int64_t>(whole))
                                                                : engine::GeneralText(whole);
            return text + suffix;
        }
    }
    // Magnitudes below 1000 keep their fraction; NaN fails each comparison and also ends here.
    return engine::GeneralText(number);
}
