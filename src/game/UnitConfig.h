#pragma once
// The hero upgrade records, one per class in class order (BOY 0 ... HOLIGAN 7).
#include <string>
#include <vector>

#include "game/UnitLevelData.h"

struct UnitConfig {
    static constexpr int kClassCount = 8;

    std::vector<UnitLevelData> unitLvData;

    // The highest class index that is unlocked, or -1.
    int GetMaxUnlockedUnit() const;

    // What a first start gives class `index`: BOY unlocked at prestige 1 level 1, the rest locked.
    static UnitLevelData FirstStartRecord(int index, std::string name);

    // Empty when usable; otherwise what is wrong, naming the member.
    std::string Validate() const;
    static UnitConfig BuiltIn();

    template <class V> void Visit(V& v) { v("unitLvData", unitLvData); }
};
