#pragma once
// One talent of the board as configured in config/TalentItems.json (ConfigAssets::TalentItems()), in
// TreeType order: its title, picture, description and how its value grows with each level learnt.
#include <string>
#include <vector>

#include "progression/TreeType.h"

struct TalentItem {
    TreeType type = TreeType::Attack;
    std::string typeName;
    std::string icon;
    int level = 0; // not read
    std::string desciption;
    int valueOrigin = 0;    // the value at the first level
    float valueByLevel = 1; // added per further level
    int MaxValue = 0;       // the value at the last level

    // The last stored level: (MaxValue - valueOrigin) / valueByLevel, truncated.
    int MaxLevel() const;
    // The value at display level d (stored level + 1); 0 for d = 0.
    float Value(int displayLevel) const;

    template <class V> void Visit(V& v) {
        v("type", type);
        v("typeName", typeName);
        v("icon", icon);
        v("level", level);
        v("desciption", desciption);
        v("valueOrigin", valueOrigin);
        v("valueByLevel", valueByLevel);
        v("MaxValue", MaxValue);
    }
};

namespace TalentItems {
// The price table covers talent points 1 ... 199: every talent at its maximum must not take more.
inline constexpr int kMaxPoints = 199;

// Purchases that fill every talent: the sum of MaxLevel + 1.
int Points(const std::vector<TalentItem>& items);
// Empty when usable; otherwise what is wrong, naming the member.
std::string Validate(const std::vector<TalentItem>& items);
std::vector<TalentItem> BuiltIn();
} // namespace TalentItems
