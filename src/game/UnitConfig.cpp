/*
 * Builds and checks the hero classes' upgrade records. A record's position in the list is its
 * class index, so BuiltIn appends them in class order and Validate insists on the exact count.
 */
#include "game/UnitConfig.h"

#include <utility>

int UnitConfig::GetMaxUnlockedUnit() const {
    // Searches from the top, so locked classes in between do not matter: with 0 and 3 unlocked the
    // result is 3. The size is made signed before subtracting, so an empty list skips the loop.
    for (int i = static_cast<int>(unitLvData.size()) - 1; i >= 0; --i) {
        if (unitLvData[static_cast<size_t>(i)].CheckUnlockedUnit()) return i;
    }
    return -1;
}

UnitLevelData UnitConfig::FirstStartRecord(int index, std::string name) {
    UnitLevelData d;
    d.name = std::move(name);
    d.presLv = index == 0 ? 1 : 0;
    d.level = index == 0 ? 1 : 0;
    d.videoClaim = 0;
    return d;
}

std::string UnitConfig::Validate() const {
    // Every per-class list is indexed by the class value without a fallback.
    if (unitLvData.size() != kClassCount) {
        return "member 'unitLvData': expected " + std::to_string(kClassCount) +
               " records (one per hero class), found " + std::to_string(unitLvData.size());
    }
    return {};
}

UnitConfig UnitConfig::BuiltIn() {
    static const char* const names[kClassCount] = {"Boy",  "Brusker", "Warrior", "Ninja",
                                                   "Sumo", "Viking",  "Dollaro", "Holigan"};
    UnitConfig c;
    for (int i = 0; i < kClassCount; ++i)
        c.unitLvData.push_back(FirstStartRecord(i, names[i]));
    return c;
}
