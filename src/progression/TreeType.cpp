/*
 * Turns talents into names and back; kNames must keep the order of the enum values, since both
 * functions use a name's position as the talent's index.
 */
#include "progression/TreeType.h"

#include <array>

namespace {
constexpr std::array<const char*, kTreeTypeCount> kNames = {
    "Attack",         "HP",      "AttackSpeed", "GoldEarn",  "UpgradeCost", "Boom", "MeleeEquipment",
    "RangeEquipment", "Berserk", "Crowded",     "MaxEnergy", "SpeedEnergy",
};
} // namespace

const char* TreeTypeName(TreeType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kTreeTypeCount ? kNames[static_cast<size_t>(i)] : "";
}

int TreeTypeIndex(const std::string& nameOrIndex) {
    for (int i = 0; i < kTreeTypeCount; ++i)
        if (nameOrIndex == kNames[static_cast<size_t>(i)]) return i;
    // Two digits cover 0 to 11 and keep value small; "07" reads as 7, "12" gives -1.
    if (nameOrIndex.empty() || nameOrIndex.size() > 2) return -1;
    int value = 0;
    for (char c : nameOrIndex) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value < kTreeTypeCount ? value : -1;
}
