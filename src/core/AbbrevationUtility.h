#pragma once
// A second, rounding-down abbreviation: 2500 -> "2K", -1500 -> "-2K" (floor), 999 -> "999".
#include <string>

class AbbrevationUtility {
public:
    static std::string AbbreviateNumber(float number);
};
