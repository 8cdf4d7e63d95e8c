#pragma once
// Short number texts for balances and the time texts of the cooldowns.
#include <string>

class FormatTextHelper {
public:
    // Below 100 (negatives included) the plain number; from 1000 on the leading digits with a K, M
    // or B suffix and one decimal, cut (never rounded): 1999 -> "1.9K", 12345678 -> "12.3M".
    static std::string FormatText(int coin);

    // Type 2 "MM:SS" (minutes not capped: 75 min -> "75:00"), type 3 "HH:MM:SS", type 4
    // "DDD:HHH:MMM:SSS" with D/H/M/S suffixes ("01D:01H:01M:01S"); every part cut toward zero.
    // Any other type gives "".
    static std::string ConvertSecondsToDateTimeFormat(int type, double seconds);
};
