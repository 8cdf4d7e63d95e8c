#pragma once
// The rate rows the loot boxes draw from (config/TreasureRates.json, ConfigAssets::TreasureRates()).
#include <string>
#include <vector>

enum class TreasureItemType { Coin = 0, Weapon = 1, Hero = 2 };

// One rate row: for a weapon or hero row `value` is the 0-based level granted, for a gold row the
// multiplier of level x GOLD_SCALE.
struct WeaponRate {
    TreasureItemType type = TreasureItemType::Coin;
    int value = 0;

    bool operator==(const WeaponRate&) const = default;

    template <class V> void Visit(V& v) {
        v("type", type);
        v("value", value);
    }
};

// The three rate lists (config/TreasureRates.json).
struct TreasureRates {
    static constexpr int kWeaponRows = 4;
    static constexpr int kHeroRows = 3;
    static constexpr int kGoldRows = 6;
    static constexpr int kMaxGoldValue = 1000;
    // The highest item level (0-based).
    static constexpr int kMaxLevel = 8;

    std::vector<WeaponRate> treasureRates_Weapon;
    std::vector<WeaponRate> treasureRates_Hero;
    std::vector<WeaponRate> treasureRates_Gold;

    // Empty when usable; otherwise what is wrong, naming the member.
    std::string Validate() const;
    static TreasureRates BuiltIn();

    template <class V> void Visit(V& v) {
        v("treasureRates_Weapon", treasureRates_Weapon);
        v("treasureRates_Hero", treasureRates_Hero);
        v("treasureRates_Gold", treasureRates_Gold);
    }
};
