/*
 * Checks the three loot box rate lists and supplies a built-in set of them. Validate runs one
 * shared row check over the weapon, hero and gold lists in that order and returns the first
 * problem as text, so later faults show up only once the earlier ones are gone. BuiltIn fills the
 * same lists in code with exactly the minimum row counts that the check asks for.
 */
#include "rewards/TreasureRates.h"

namespace {
// Item rows grant a weapon or a hero at a level; gold rows only multiply, so a coin type is required
// there to catch a row pasted into the wrong list.
std::string CheckRows(const std::vector<WeaponRate>& rows, const char* member, size_t needed, bool gold) {
    // A minimum only: extra rows are accepted, but each still has to pass the checks below.
    if (rows.size() < needed)
        return std::string("member '") + member + "': needs at least " + std::to_string(needed) +
               " rows, found " + std::to_string(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const WeaponRate& r = rows[i];
        const std::string at = std::string("member '") + member + "[" + std::to_string(i) + "]";
        // Tested as a number first, since the enum can hold a value outside its members. Without
        // the range test a type of 7 would pass as an item row, where only coin is refused.
        const int t = static_cast<int>(r.type);
        if (t < 0 || t > static_cast<int>(TreasureItemType::Hero))
            return at + ".type': " + std::to_string(t) + " is no item type (0 coin, 1 weapon, 2 hero)";
        if (gold) {
            if (r.type != TreasureItemType::Coin)
                return at + ".type': a gold row must be 0 (coin), found " + std::to_string(t);
            if (r.value < 1 || r.value > TreasureRates::kMaxGoldValue)
                return at + ".value': gold multiplier " + std::to_string(r.value) + " is outside 1 ... " +
                       std::to_string(TreasureRates::kMaxGoldValue);
        } else {
            if (r.type == TreasureItemType::Coin)
                return at + ".type': an item row must be 1 (weapon) or 2 (hero), found 0";
            if (r.value < 0 || r.value > TreasureRates::kMaxLevel)
                return at + ".value': level " + std::to_string(r.value) + " is outside 0 ... " +
                       std::to_string(TreasureRates::kMaxLevel);
        }
    }
    return {};
}
} // namespace

std::string TreasureRates::Validate() const {
    if (auto bad = CheckRows(treasureRates_Weapon, "treasureRates_Weapon", kWeaponRows, false); !bad.empty())
        return bad;
    if (auto bad = CheckRows(treasureRates_Hero, "treasureRates_Hero", kHeroRows, false); !bad.empty())
        return bad;
    return CheckRows(treasureRates_Gold, "treasureRates_Gold", kGoldRows, true);
}

TreasureRates TreasureRates::BuiltIn() {
    using T = TreasureItemType;
    TreasureRates r;
    r.treasureRates_Weapon = {{T::Weapon, 0}, {T::Weapon, 1}, {T::Weapon, 2}, {T::Weapon, 3}};
    r.treasureRates_Hero = {{T::Hero, 0}, {T::Hero, 1}, {T::Hero, 2}};
    // The repeated multiplier 1 is a row of its own; with it the list reaches the six rows that
    // kGoldRows requires.
    r.treasureRates_Gold = {{T::Coin, 1}, {T::Coin, 1}, {T::Coin, 2},
                            {T::Coin, 3}, {T::Coin, 5}, {T::Coin, 10}};
    return r;
}
