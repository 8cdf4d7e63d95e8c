#pragma once
// The environments a level can show; a level's environment is also the index of its world-map area.
#include <string_view>

enum class MAPENVI : int { TRAIN = 0, JAPAN = 1, FRANCE = 2, JAPAN2 = 3, AMERICAN = 4, AMERICAN2 = 5 };

inline constexpr int kMapEnviCount = 6;

constexpr bool IsMapEnvi(int value) {
    return value >= 0 && value < kMapEnviCount;
}

// The member's name; empty for a value that names none.
constexpr std::string_view ToString(MAPENVI e) {
    switch (e) {
    case MAPENVI::TRAIN:
        return "TRAIN";
    case MAPENVI::JAPAN:
        return "JAPAN";
    case MAPENVI::FRANCE:
        return "FRANCE";
    case MAPENVI::JAPAN2:
        return "JAPAN2";
    case MAPENVI::AMERICAN:
        return "AMERICAN";
    case MAPENVI::AMERICAN2:
        return "AMERICAN2";
    }
    return {};
}
