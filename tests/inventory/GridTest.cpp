// The slot list: first start, where new items land, a full grid, hero rewards, video claims, the battle
// queue and damaged saves.
#include "inventory/InventoryWorld.h"

#include <set>

#include "core/DataEvent.h"
#include "game/DataKey.h"
#include "game/DataManager.h"

namespace inventorytest {
namespace {

// Puts items into the slot list through NewWeapon or straight into the store, then reads the
// slots, the unlock records and the store to see what the game made of them. The tests equip
// heroes in slots 0 and 1 and weapons in 4 and 5, and new items land from slot 8 or 10 on. Item
// ids 0 to 3 are weapons and hero ids follow from 4. The table tests end a case with FreshSave, so
// the next Start goes through the first-start setup again.
class Grid : public InventoryWorld {
protected:
    // A class's record sits at its hero's item id minus 4, so hero 6 is record 2; presLv 0 means
    // locked.
    int Prestige(int unitClass) { return DataManager::Instance()->unitData->unitLvData[unitClass].presLv; }
};

TEST_F(Grid, FirstStartHandsOutTheStarterHeroOnce) {
    Start();
    EXPECT_EQ(ItemAt(0), (Item{4, 0}));
    // The default of 1 makes the check fail if the key was never written.
    EXPECT_EQ(h->Store().GetInt("First", 1), 0);
    EXPECT_EQ(WM().indexInventory, 58);
    EXPECT_EQ(WM().index_Lock, 28);
    EXPECT_TRUE(At(27).g_lock->ActiveSelf() == false && At(28).GetLock()) << "rows from 28 are locked";
    // A different hero at another level in slot 0, so a second hand-out on restart would be
    // visible.
    Put(0, {5, 3});
    Restart();
    EXPECT_EQ(ItemAt(0), (Item{5, 3})) << "the starter hero is not handed out again";
}

TEST_F(Grid, NewItemsSkipSlotsEightAndNineBeforeLevelFour) {
    struct Case {
        int level;
        int firstSlot;
    } cases[] = {{1, 10}, {3, 10}, {4, 8}, {9, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Start(c.level);
        WM().NewWeapon(2, 0);
        WM().NewWeapon(2, 1);
        EXPECT_EQ(ItemAt(c.firstSlot), (Item{2, 0}));
        EXPECT_EQ(ItemAt(c.firstSlot + 1), (Item{2, 1}));
        if (c.firstSlot == 10) {
            EXPECT_EQ(ItemAt(8), kEmpty);
        }
        EXPECT_TRUE(At(c.firstSlot).g_new->ActiveSelf()) << "a new item is marked";
        FreshSave();
    }
}

TEST_F(Grid, AFullGridGrowsARowThatSurvivesARestart) {
    Start();
    // At level 1 new items skip 8 and 9, so 48 of them fill slots 10 to 57 and the next has no
    // free slot. It adds a row of five, 58 to 62, which makes the count 63.
    for (int i = 10; i < 58; ++i)
        WM().NewWeapon(3, 1);
    ASSERT_EQ(ItemAt(57), (Item{3, 1}));
    ASSERT_EQ(WM().SlotCount(), 58);
    WM().NewWeapon(1, 6);
    EXPECT_EQ(WM().SlotCount(), 63);
    EXPECT_EQ(WM().indexInventory, 63);
    EXPECT_EQ(ItemAt(58), (Item{1, 6})) << "lands in the new row's first slot";
    EXPECT_TRUE(At(58).GetLock()) << "an added row is locked like the rows before it";
    EXPECT_EQ(h->GetScene().FindObject("slot_62", true), &At(62).Owner());
    Restart();
    EXPECT_EQ(WM().SlotCount(), 63);
    EXPECT_EQ(ItemAt(58), (Item{1, 6}));
    EXPECT_EQ(ItemAt(57), (Item{3, 1}));
    // The next new row goes below it.
    for (int i = 59; i < 63; ++i)
        WM().NewWeapon(0, 0);
    WM().NewWeapon(0, 2);
    EXPECT_EQ(ItemAt(63), (Item{0, 2}));
    // Slots 58 and 63 are five apart, so they share a column and differ by exactly one row; y
    // falls going down.
    auto* above = At(58).Owner().GetComponent<engine::RectTransform>();
    auto* below = At(63).Owner().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(above->AnchoredPosition().y - below->AnchoredPosition().y, WeaponManager::kRowHeight);
}

TEST_F(Grid, AHeroRewardUnlocksItsClass) {
    Start();
    ASSERT_EQ(Prestige(2), 0) << "WARRIOR starts locked";
    WM().NewWeapon(6, 0);
    EXPECT_EQ(Prestige(2), 1);
    // Matches the saved text itself, so name and presLv must stay next to each other in this
    // order.
    EXPECT_NE(h->Store().GetText("unitUpgrade").find("\"name\":\"Warrior\",\"presLv\":1"), std::string::npos)
        << "the unlock is saved";
    WM().NewWeapon(2, 0);
    EXPECT_EQ(Prestige(3), 0) << "a weapon unlocks nothing";
}

TEST_F(Grid, VideoClaimsBelowTheAmountOnlyCount) {
    Start();
    // BRUSKER needs 3 videos (UnitDatas/CharacterVideoClaim).
    auto& record = DataManager::Instance()->unitData->unitLvData[1];
    for (int v = 1; v <= 2; ++v) {
        DataEvent::Instance()->ClaimUnitByVideo(UpgrdAdsID::Brusker, 0);
        EXPECT_EQ(record.videoClaim, v);
        EXPECT_EQ(ItemAt(10), kEmpty);
        EXPECT_EQ(record.presLv, 0);
    }
    // The third claim reaches the needed 3: it gives hero 5, the item of record 1, and unlocks the
    // class.
    DataEvent::Instance()->ClaimUnitByVideo(UpgrdAdsID::Brusker, 0);
    EXPECT_EQ(ItemAt(10), (Item{5, 0}));
    EXPECT_EQ(record.presLv, 1);
    Restart();
    EXPECT_EQ(DataManager::Instance()->unitData->unitLvData[1].videoClaim, 3) << "the count is saved";
}

TEST_F(Grid, TheBattleQueueDealsPermutationsOfTheEquipment) {
    struct Case {
        std::vector<std::pair<int, Item>> equipped;
        // The queue holds whole rounds of the equipment, and its size is the smallest multiple of
        // the equipped count that reaches five: 1 gives 5, 2 and 3 give 6, 4 gives 8.
        size_t queued;
    } cases[] = {
        {{{0, {4, 0}}}, 5},
        {{{0, {4, 0}}, {4, {1, 0}}}, 6},
        {{{0, {4, 0}}, {4, {1, 0}}, {5, {2, 3}}}, 6},
        {{{0, {4, 0}}, {1, {5, 0}}, {4, {1, 0}}, {5, {2, 3}}}, 8},
        {{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queued);
        Start();
        // The starter hero from the first start would otherwise be counted in.
        Put(0, kEmpty);
        for (auto& [slot, item] : c.equipped)
            Put(slot, item);
        WM().InitializeQueueWeapon();
        EXPECT_EQ(WM().queue_Weapon.size(), c.queued);
        // Each run of the equipped count holds every equipped slot once.
        size_t n = c.equipped.size();
        // With nothing equipped n is 0 and start would never advance, so the test of n keeps the
        // loop from running at all.
        for (size_t start = 0; n && start + n <= WM().queue_Weapon.size(); start += n) {
            std::set<WeaponInventory*> run(WM().queue_Weapon.begin() + static_cast<long>(start),
                                           WM().queue_Weapon.begin() + static_cast<long>(start + n));
            EXPECT_EQ(run.size(), n);
        }
        if (n) {
            WeaponInventory* first = WM().RandomItem();
            ASSERT_NE(first, nullptr);
            WM().QueuePush(first->GetId(), first->GetLevel());
            EXPECT_EQ(WM().queue_Weapon.back(), first) << "a cast item comes back at the end";
        } else {
            EXPECT_EQ(WM().RandomItem(), nullptr);
        }
        FreshSave();
    }
}

TEST_F(Grid, ADamagedSaveLosesOnlyTheDamagedSlot) {
    Start();
    Put(10, {2, 4});
    Put(11, {3, 3});
    // 99 is no item id, level 40 is above the top level 8, and 61 lies between the whole-row
    // counts 58 and 63, so they come back as an empty slot, level 8 and 58 slots.
    h->Store().SetInt(DataKey::IdInve(12), 99);
    h->Store().SetInt(DataKey::LvInve(11), 40);
    h->Store().SetInt("IndexInvent", 61);
    Restart();
    EXPECT_EQ(ItemAt(10), (Item{2, 4}));
    EXPECT_EQ(ItemAt(11), (Item{3, 8})) << "an impossible level is read as the nearest one";
    EXPECT_EQ(ItemAt(12), kEmpty);
    EXPECT_EQ(WM().SlotCount(), 58) << "a slot count between rows is read as whole rows";
}

TEST_F(Grid, LookupsReadTheWeaponData) {
    Start();
    WeaponManager& wm = WM();
    EXPECT_EQ(wm.GetDamage(1, 0), "30% enemy health");
    EXPECT_EQ(wm.GetDamage(2, 0), "25% unit damage");
    EXPECT_EQ(wm.GetDamage(-1, 0), "0");
    EXPECT_EQ(wm.GetManaCast(1, 2), 45);
    EXPECT_EQ(wm.GetManaCast(4, 5), 30) << "a hero costs its base on the inventory";
    EXPECT_EQ(wm.GetManaCast(-1, 0), 0);
    EXPECT_EQ(wm.GetSprite(3, 7, false), "weapon_3_7");
    EXPECT_EQ(wm.GetSprite(-1, 0, false), wm.emptyIcon);
    EXPECT_EQ(wm.GetColor(-1, 0, TypeInventory::Character), wm.bg_CharacterEmpty);
    EXPECT_EQ(wm.GetColor(-2, 0, TypeInventory::Slot), wm.bg_Gold);
    EXPECT_EQ(wm.GetRandomIDCharacter(WeaponManager::TypeTreasure::Normal), 4) << "only BOY unlocked";
    // The pick is random, so one draw would prove little; 50 must stay within the weapon ids.
    for (int i = 0; i < 50; ++i) {
        int id = wm.GetRandomIDWeapon();
        EXPECT_TRUE(id >= 0 && id <= 3);
    }
}

} // namespace
} // namespace inventorytest
