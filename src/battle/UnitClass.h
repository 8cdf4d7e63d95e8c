#pragma once
// The eight hero classes. The value indexes every per-class list of the save data and the
// configuration (unitLvData, m_EnemyStrenghtFactor, the unit templates of the pools).
#include <string_view>

enum class UnitClass : int {
    BOY = 0,
    BRUSKER = 1,
    WARRIOR = 2,
    NINJA = 3,
    SUMO = 4,
    VIKING = 5,
    DOLLARO = 6,
    HOLIGAN = 7
};

inline constexpr int kUnitClassCount = 8;

constexpr bool IsUnitClass(int value) {
    return value >= 0 && value < kUnitClassCount;
}

// "BOY" ... "HOLIGAN"; empty for a value that names no class.
constexpr std::string_view ToString(UnitClass c) {
    constexpr std::string_view names[kUnitClassCount] = {"BOY",  "BRUSKER", "WARRIOR", "NINJA",
                                                         "SUMO", "VIKING",  "DOLLARO", "HOLIGAN"};
    int i = static_cast<int>(c);
    return IsUnitClass(i) ? names[i] : std::string_view{};
}
