#pragma once
// Names of the persistent store keys, and the table of every key the game keeps there.
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreValue.h"

// One row of the table: a whole key, or a prefix followed by a decimal number ("Talent3").
struct SavedKey {
    std::string_view key;
    bool numbered = false;
    engine::StoreType type = engine::StoreType::None;
    std::string_view whenMissing; // what a read gives, or who writes it first
    std::string_view meaning;
    std::string_view folder; // the game folder that reads and writes it
};

class DataKey {
public:
    static inline const std::string isStart = "isStart";
    static inline const std::string level = "level";
    static inline const std::string gold = "gold";
    static inline const std::string gem = "gem";
    static inline const std::string unitUpgrade = "unitUpgrade";
    static inline const std::string interAds = "interAds";
    static inline const std::string normalLBoxCdTime = "normalLBoxCdTime";
    static inline const std::string normalLBoxOldDate = "normalLBoxOldDate";
    static inline const std::string interCdTime = "interCdTime";
    static inline const std::string interCdOldDate = "interCdOldDate";
    static inline const std::string x2ManaSpdCdTime = "x2ManaSpdCdTime";
    static inline const std::string x2ManaSpdOldDate = "x2ManaSpdOldDate";
    static inline const std::string freeGemCdTime = "freeGemCdTime";
    static inline const std::string freeGemOldDate = "freeGemOldDate";
    static inline const std::string m_RateUs = "m_RateUs";
    static inline const std::string m_Skill = "m_Skill";
    static inline const std::string FirstDay = "FirstDay";
    static inline const std::string TotalTimePlay = "TotalTimePlay";
    static inline const std::string SpinCount = "SpinCount";
    // A gem-bought spin's prize, "type,number", from the payment to the claim.
    static inline const std::string SpinGemPending = "SpinGemPending";

    // Keys built from a prefix and a number, the digits run together.
    static std::string Talent(int index);
    static std::string Tutor(int step);
    static std::string IdInve(int slot);
    static std::string LvInve(int slot);
    static std::string SimpleLock(int level);
    static std::string
    WeaponMerge(int id, int level); // "weaponMerge" + (id x 100) + level: 5, 2 -> "weaponMerge5002"
    static inline const std::string LastTimeAddKeySR = "LastTimeAddKey_SR";

    // Every key the game reads or writes.
    static const std::vector<SavedKey>& Table();
    // The row a store key belongs to, or nullptr for a key the game does not use.
    static const SavedKey* Find(std::string_view storeKey);
};
