// Row locks bought for gold through the confirmation popup, and level locks that open at a map level.
#include "inventory/InventoryWorld.h"

#include "battle/UnitManager.h"
#include "core/FormatTextHelper.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "ui/BackKey.h"
#include "ui/UIManager.h"

namespace inventorytest {
namespace {

class Unlock : public InventoryWorld {
protected:
    DataManager& Data() { return *DataManager::Instance(); }
    const std::vector<int>& Prices() { return Data().gameData->inventSlotGap; }
    bool PopupShown() { return WM().popup_newUnlock && WM().popup_newUnlock->ActiveInHierarchy(); }
    bool OnStack(const engine::Ref<engine::SceneObject>& popup) {
        return BackKey::Existing() && BackKey::Existing()->Contains(popup.Get());
    }
    // Scrolls the grid so that the buy-row control is in the middle of the window.
    void ScrollToLockedRows() {
        Open();
        auto* area = engine::UiFind(h->GetScene(), "g_GridView")->GetComponent<engine::ScrollArea>();
        const float y = WM().g_OpenNewSlot->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
        area->SetScrollOffset(-y - area->ViewportRect().Height() * 0.5f);
        h->StepFrame();
    }
    std::string TipText(int slot) { return At(slot).simpleLock->txt_levelUnlock->text; }
};

TEST_F(Unlock, RowsAreBoughtInOrderOfTheirPricesAndStayBoughtAfterARestart) {
    Start();
    ASSERT_GE(Prices().size(), 2u);
    EXPECT_FALSE(h->Store().HasKey("NumberUnlock")) << "a fresh game has not stored it";
    EXPECT_EQ(WM().index_Lock, 28);
    EXPECT_FALSE(At(27).IsLocked());
    for (int i = 28; i < 58; ++i)
        EXPECT_TRUE(At(i).GetLock()) << "slot " << i << " is row-locked";
    EXPECT_EQ(WM().GetCoinUnlock(), Prices()[0]);

    // Not enough gold: the popup stays with the notice, nothing is paid or opened.
    Data().SetGold(Prices()[0] - 1);
    ScrollToLockedRows();
    ASSERT_TRUE(Visible("btn_OpenNew5Slot"));
    EXPECT_EQ(engine::UiFind(h->GetScene(), "txt_OpenNewSlotPrice")->GetComponent<engine::Text>()->text,
              std::to_string(Prices()[0]));
    Tap("btn_OpenNew5Slot");
    ASSERT_TRUE(PopupShown());
    EXPECT_TRUE(OnStack(WM().popup_newUnlock));
    EXPECT_EQ(WM().txt_CoinUnlock->text, std::to_string(Prices()[0]));
    Tap("btn_CheckUnlock");
    EXPECT_EQ(MessNotice::LastNotice(), "NOT ENOUGH COIN!!!");
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(WM().index_Lock, 28);
    EXPECT_EQ(Data().GetGold(), Prices()[0] - 1);

    // The close control takes it away without buying.
    Tap("btn_CloseUnlockPopup");
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(OnStack(WM().popup_newUnlock));
    EXPECT_TRUE(OnStack(UIManager::Instance()->invenPopup)) << "the inventory stays open";

    // Enough for two rows: the first price, then the second.
    const int spare = 7;
    Data().SetGold(Prices()[0] + Prices()[1] + spare);
    Tap("btn_OpenNew5Slot");
    Tap("btn_CheckUnlock");
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(OnStack(WM().popup_newUnlock));
    EXPECT_EQ(WM().index_Lock, 33);
    EXPECT_EQ(Data().GetGold(), Prices()[1] + spare);
    for (auto& t : UIManager::Instance()->txt_GoldInShop)
        if (t) {
            EXPECT_EQ(t->text, FormatTextHelper::FormatText(Prices()[1] + spare)) << "the gold shown";
        }
    for (int i = 28; i < 33; ++i)
        EXPECT_FALSE(At(i).IsLocked()) << "slot " << i;
    EXPECT_TRUE(At(33).GetLock());
    EXPECT_EQ(WM().GetCoinUnlock(), Prices()[1]);
    // The control moved to the next locked row.
    auto y = [&](engine::SceneObject& o) {
        return o.GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(y(*WM().g_OpenNewSlot), y(At(33).Owner()));
    ScrollToLockedRows();
    Tap("btn_OpenNew5Slot");
    EXPECT_EQ(WM().txt_CoinUnlock->text, std::to_string(Prices()[1]));
    Tap("btn_CheckUnlock");
    EXPECT_EQ(Data().GetGold(), spare);
    EXPECT_EQ(h->Store().GetInt("NumberUnlock", 0), 38);

    Restart();
    EXPECT_EQ(WM().index_Lock, 38);
    for (int i = 28; i < 38; ++i)
        EXPECT_FALSE(At(i).IsLocked()) << "slot " << i << " stays bought";
    EXPECT_TRUE(At(38).GetLock());
    EXPECT_EQ(WM().GetCoinUnlock(), Prices()[2]);
}

TEST_F(Unlock, TheBuyRowControlGoesAwayWhenNoRowIsLeftToBuy) {
    Start();
    Data().SetGold(1000000000);
    const int rows = static_cast<int>(Prices().size());
    ASSERT_EQ(28 + 5 * rows, WM().SlotCount()) << "the shipped grid has a price for every locked row";
    for (int r = 0; r < rows; ++r) {
        ASSERT_TRUE(WM().g_OpenNewSlot->ActiveSelf()) << "row " << r;
        WM().ActivePopupUnlockSlot(true);
        WM().CheckUnlock();
    }
    EXPECT_EQ(WM().index_Lock, WM().SlotCount());
    EXPECT_FALSE(WM().g_OpenNewSlot->ActiveSelf()) << "no price is left";
    EXPECT_EQ(WM().GetCoinUnlock(), -1);
    const int gold = Data().GetGold();
    WM().CheckUnlock();
    EXPECT_EQ(WM().index_Lock, WM().SlotCount()) << "nothing more to buy";
    EXPECT_EQ(Data().GetGold(), gold);

    // With a further price but no row behind it the control stays away; a row added to a full grid is
    // locked and can then be bought.
    Data().gameData->inventSlotGap.push_back(90000);
    WM().RefreshOpenNewSlot();
    EXPECT_FALSE(WM().g_OpenNewSlot->ActiveSelf());
    WM().NewSlotInventory();
    for (int i = 58; i < 63; ++i)
        EXPECT_TRUE(At(i).GetLock()) << "slot " << i;
    EXPECT_TRUE(WM().g_OpenNewSlot->ActiveSelf());
    EXPECT_EQ(WM().GetCoinUnlock(), 90000);
}

TEST_F(Unlock, LevelLocksHoldTheirSlotsUntilTheLevelIsReached) {
    Start();
    // The shipped records: (level, slot).
    const std::pair<int, int> records[] = {{3, 5}, {5, 1}, {7, 2}, {10, 6}, {14, 3}, {18, 7}};
    for (auto [level, slot] : records) {
        EXPECT_TRUE(At(slot).IsLevelLocked()) << "slot " << slot;
        EXPECT_EQ(At(slot).simpleLock->levelUnlock, level);
        EXPECT_EQ(TipText(slot), "LV " + std::to_string(level));
    }
    EXPECT_FALSE(At(0).IsLocked());
    EXPECT_FALSE(At(4).IsLocked());
    EXPECT_EQ(h->Store().GetInt(DataKey::SimpleLock(1), 1), 0) << "the start-up notes the level it is at";

    // Items found in a still locked slot move to the first free grid slot (10 before level 4).
    Put(5, {1, 2});
    Put(1, {5, 0});
    Put(10, {0, 0});
    Restart();
    EXPECT_EQ(ItemAt(5), kEmpty);
    EXPECT_EQ(ItemAt(1), kEmpty);
    EXPECT_EQ(ItemAt(10), (Item{0, 0}));
    EXPECT_EQ(ItemAt(11), (Item{1, 2})) << "records are handled in list order";
    EXPECT_EQ(ItemAt(12), (Item{5, 0}));
    EXPECT_EQ(h->Store().GetInt(DataKey::IdInve(1), 0), -1) << "the emptied slot is stored";
    WM().NewWeapon(2, 0);
    EXPECT_EQ(ItemAt(13), (Item{2, 0})) << "new items never land in a locked slot";

    // A tap on the slot tells the level; drags onto or out of locked slots are refused.
    Open();
    Tap("slot_1");
    EXPECT_EQ(MessNotice::LastNotice(), "Unlock At Level 5");
    Drag(12, 1);
    EXPECT_EQ(ItemAt(12), (Item{5, 0}));
    EXPECT_EQ(ItemAt(1), kEmpty);
    Drag(11, 5);
    EXPECT_EQ(ItemAt(11), (Item{1, 2}));
    EXPECT_EQ(ItemAt(5), kEmpty);
    Put(29, {0, 0});
    Drag(10, 29);
    EXPECT_EQ(ItemAt(10), (Item{0, 0})) << "a row-locked slot takes no drop";
    EXPECT_EQ(ItemAt(29), (Item{0, 0}));
    EXPECT_NE(MessNotice::LastNotice(), "NOT COMPATIBLE");
    WeaponInventory& locked = At(1);
    WM().Clear();
    WM().Merge_Add(5, 0, 12);
    locked.PointerDrop();
    EXPECT_EQ(WM().list_buttonWeapons.size(), 1u) << "the slot itself refuses a drop";
    WM().Clear();

    // Opening the inventory at level 5 opens the records up to 5 and notes the level.
    Tap("btn_CloseInventory");
    Data().SetGameLevel(5);
    Open();
    EXPECT_FALSE(At(5).IsLevelLocked());
    EXPECT_FALSE(At(1).IsLevelLocked());
    EXPECT_TRUE(At(2).IsLevelLocked());
    EXPECT_EQ(h->Store().GetInt(DataKey::SimpleLock(5), 1), 0);
    EXPECT_EQ(h->Store().GetInt(DataKey::SimpleLock(3), 1), 1) << "only the key of the level passed in";
    Drag(12, 1);
    EXPECT_EQ(ItemAt(1), (Item{5, 0})) << "the opened hero slot takes the hero";

    // A won level opens the records of the level it advances to.
    Tap("btn_CloseInventory");
    Data().SetGameLevel(6);
    GameManager& gm = *GameManager::Instance();
    gm.gameStart = true;
    gm.m_CurWave = gm.m_WaveAmount;
    UnitManager::Instance()->DisableAndClearEnemies();
    UnitManager::Instance()->CheckEndGame();
    h->StepFrames(2);
    EXPECT_EQ(Data().GetCurrentLevel(), 7);
    EXPECT_EQ(h->Store().GetInt(DataKey::SimpleLock(7), 1), 0);
    EXPECT_FALSE(At(2).IsLevelLocked());
    EXPECT_TRUE(At(6).IsLevelLocked());

    // After a restart the opened slots stay open and keep their items.
    Restart();
    EXPECT_EQ(ItemAt(1), (Item{5, 0}));
    EXPECT_FALSE(At(2).IsLevelLocked());
    EXPECT_TRUE(At(3).IsLevelLocked());
}

} // namespace
} // namespace inventorytest
