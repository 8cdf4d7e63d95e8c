#pragma once
// The twelve talents of the board; the value is the talent's index everywhere (items, nodes, "Talent" + i).
#include <string>

enum class TreeType {
    Attack = 0,
    HP = 1,
    AttackSpeed = 2,
    GoldEarn = 3,
    UpgradeCost = 4,
    Boom = 5,
    MeleeEquipment = 6,
    RangeEquipment = 7,
    Berserk = 8,
    Crowded = 9,
    MaxEnergy = 10,
    SpeedEnergy = 11,
};

inline constexpr int kTreeTypeCount = 12;

// The member name ("AttackSpeed"); "" outside 0 ... 11.
const char* TreeTypeName(TreeType type);
// By member name or by index ("HP", "1"); -1 when neither.
int TreeTypeIndex(const std::string& nameOrIndex);
