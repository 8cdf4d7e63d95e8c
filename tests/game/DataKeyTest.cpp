// Store keys built from numbers, and which table row a store key belongs to.
#include <gtest/gtest.h>

#include <set>

#include "game/DataKey.h"

namespace {

// Checks how store keys are spelled and how a key found in the store is matched to its table row.
// The first test fixes the text the number builders give, the second hands such texts and plain
// names to Find, and the third walks the whole table. The weaponMerge texts fit the first number
// times 100 followed by the digits of the second: 5 and 2 give 500 and 2, while 0 and 0 give only
// 00.
TEST(DataKeyTable, NumberedKeysRunTheDigitsTogether) {
    EXPECT_EQ(DataKey::WeaponMerge(5, 2), "weaponMerge5002");
    EXPECT_EQ(DataKey::WeaponMerge(11, 8), "weaponMerge11008");
    EXPECT_EQ(DataKey::WeaponMerge(0, 0), "weaponMerge00");
    EXPECT_EQ(DataKey::Talent(0), "Talent0");
    EXPECT_EQ(DataKey::IdInve(57), "ID_Inve57");
    EXPECT_EQ(DataKey::SimpleLock(14), "SimpleLock14");
}

// A numbered row needs digits, and nothing after them: Talent3 finds Talent, but Talent and
// Talent3x find no row. Gem and gem are two rows, so letter case counts.
TEST(DataKeyTable, StoreKeysFindTheirRow) {
    const std::pair<const char*, const char*> cases[] = {
        {"Talent3", "Talent"},
        {"TalentLevel", "TalentLevel"},
        {"Talent", nullptr},
        {"Talent3x", nullptr},
        {"weaponMerge5002", "weaponMerge"},
        {"Gem", "Gem"},
        {"gem", "gem"},
        {"LastTimeAddKey_SR", "LastTimeAddKey_SR"},
        {"Key_SR", "Key_SR"},
        {"Tutor0", "Tutor"},
        {"ID_Inve", nullptr},
        {"somethingElse", nullptr},
    };
    for (auto [key, row] : cases) {
        const SavedKey* found = DataKey::Find(key);
        if (!row) {
            EXPECT_EQ(found, nullptr) << key;
        } else {
            ASSERT_NE(found, nullptr) << key;
            EXPECT_EQ(found->key, row) << key;
        }
    }
}

TEST(DataKeyTable, EveryRowIsUniqueAndTyped) {
    std::set<std::string_view> seen;
    for (const SavedKey& row : DataKey::Table()) {
        // insert reports false for a key that is already in the set, so a repeated row fails here.
        EXPECT_TRUE(seen.insert(row.key).second) << row.key;
        EXPECT_NE(row.type, engine::StoreType::None) << row.key;
    }
}

} // namespace
