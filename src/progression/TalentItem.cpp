/*
 * Derives a talent's levels and values from its start value, step and maximum, and checks a whole
 * talent list for use on the board. Stored levels count from 0, so a talent takes MaxLevel() + 1
 * purchases; Points and Validate both add up that number. BuiltIn supplies a list in the TreeType
 * order that Validate demands.
 */
#include "progression/TalentItem.h"

#include <cmath>

namespace {
// Far beyond any board, and small enough that a level times a step stays exact in a float.
constexpr int kMaxValue = 100000;
constexpr float kMinStep = 0.01f;

// Starts a message with the faulty member: At(3, "icon") gives "member '[3].icon': ".
std::string At(size_t i, const char* member) {
    return "member '[" + std::to_string(i) + "]." + member + "': ";
}

TalentItem Item(TreeType type, const char* title, const char* icon, const char* text, int origin, float step,
                int max) {
    TalentItem t;
    t.type = type;
    t.typeName = title;
    t.icon = icon;
    t.desciption = text;
    t.valueOrigin = origin;
    t.valueByLevel = step;
    t.MaxValue = max;
    return t;
}
} // namespace

// With origin 5, step 5 and maximum 50 this gives 9, so ten purchases. A remainder is dropped: 1,
// 2 and 10 give 4.5, hence 4, and the last value is 9 rather than 10.
int TalentItem::MaxLevel() const {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(valueByLevel > 0.0f)) return 0;
    const float levels = static_cast<float>(MaxValue - valueOrigin) / valueByLevel;
    if (!std::isfinite(levels) || levels <= 0.0f) return 0;
    // Capped before the cast, since converting a float beyond the int range is undefined.
    if (levels >= static_cast<float>(kMaxValue)) return kMaxValue;
    return static_cast<int>(levels);
}

// The first level is worth valueOrigin itself, hence the - 1: with origin 5 and step 5, display
// level 10 gives 5 + 5 * 9 = 50.
float TalentItem::Value(int displayLevel) const {
    if (displayLevel == 0) return 0.0f;
    return static_cast<float>(valueOrigin) + valueByLevel * static_cast<float>(displayLevel - 1);
}

namespace TalentItems {

// The built-in list comes to 114: ten talents of 10 points, Berserk with 9 and Crowded with 5.
int Points(const std::vector<TalentItem>& items) {
    int points = 0;
    for (const TalentItem& t : items)
        points += t.MaxLevel() + 1;
    return points;
}

// Stops at the first problem found, so a list with several faults reports one at a time.
std::string Validate(const std::vector<TalentItem>& items) {
    // For a short list the size is also the index of the first missing entry.
    if (items.size() != static_cast<size_t>(kTreeTypeCount))
        return "member '[" + std::to_string(items.size()) + "]': needs one talent per TreeType (" +
               std::to_string(kTreeTypeCount) + "), found " + std::to_string(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const TalentItem& t = items[i];
        if (static_cast<size_t>(t.type) != i)
            return At(i, "type") + "must be " + std::to_string(i) + " (TreeType order), found " +
                   std::to_string(static_cast<int>(t.type));
        if (t.typeName.empty()) return At(i, "typeName") + "the board shows it; found nothing";
        if (t.icon.empty()) return At(i, "icon") + "the board shows it; found nothing";
        if (t.valueOrigin < 0 || t.valueOrigin > kMaxValue)
            return At(i, "valueOrigin") + "must be 0 to " + std::to_string(kMaxValue) + ", found " +
                   std::to_string(t.valueOrigin);
        // The negated test also refuses NaN, which would pass a plain "less than" check.
        if (!(t.valueByLevel >= kMinStep) || t.valueByLevel > static_cast<float>(kMaxValue))
            return At(i, "valueByLevel") + "must be 0.01 to " + std::to_string(kMaxValue) + ", found " +
                   std::to_string(t.valueByLevel);
        // A maximum equal to the origin is allowed and makes a talent with a single purchase.
        if (t.MaxValue < t.valueOrigin || t.MaxValue > kMaxValue)
            return At(i, "MaxValue") + "must be valueOrigin (" + std::to_string(t.valueOrigin) + ") to " +
                   std::to_string(kMaxValue) + ", found " + std::to_string(t.MaxValue);
    }
    // Named at the talent whose purchases go past the last priced point.
    int points = 0;
    // Runs after every entry has passed the range checks, so MaxLevel works on bounded numbers,
    // and returning at the first excess keeps the sum small.
    for (size_t i = 0; i < items.size(); ++i) {
        points += items[i].MaxLevel() + 1;
        if (points > kMaxPoints)
            return At(i, "MaxValue") + "talents 0 to " + std::to_string(i) + " at their maximum take " +
                   std::to_string(points) + " talent points; the prices cover " + std::to_string(kMaxPoints);
    }
    return {};
}

std::vector<TalentItem> BuiltIn() {
    using T = TreeType;
    return {
        Item(T::Attack, "Attack", "talent_attack", "Hero damage", 5, 5, 50),
        Item(T::HP, "Health", "talent_hp", "Hero health", 5, 5, 50),
        Item(T::AttackSpeed, "Attack Speed", "talent_attackspeed", "Hero attack speed", 3, 3, 30),
        Item(T::GoldEarn, "Gold Earn", "talent_goldearn", "Gold from defeated enemies", 5, 5, 50),
        Item(T::UpgradeCost, "Upgrade Cost", "talent_upgradecost", "Cheaper hero upgrades", 2, 2, 20),
        Item(T::Boom, "Boom", "talent_boom", "Bomb damage and instant-kill chance", 2, 2, 20),
        Item(T::MeleeEquipment, "Melee Equipment", "talent_melee", "Hammer and sword bonus", 5, 5, 50),
        Item(T::RangeEquipment, "Range Equipment", "talent_range", "Gun bonus", 5, 5, 50),
        Item(T::Berserk, "Berserk", "talent_berserk", "Rage at half health", 10, 5, 50),
        Item(T::Crowded, "Crowded", "talent_crowded", "Extra heroes at the start", 1, 1, 5),
        Item(T::MaxEnergy, "Max Energy", "talent_maxenergy", "More maximum mana", 5, 5, 50),
        Item(T::SpeedEnergy, "Energy Speed", "talent_speedenergy", "Faster mana recovery", 5, 5, 50),
    };
}

} // namespace TalentItems
