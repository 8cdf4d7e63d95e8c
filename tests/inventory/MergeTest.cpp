// Merging, moving and refusals in the inventory grid, through the real drag.
#include "inventory/InventoryWorld.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "game/DataKey.h"

namespace inventorytest {
namespace {

// Fills slots, drags one onto another with the pointer, and compares both slots and the notice
// with what the case expects. The first merge of an id and level stops at a claim popup, and the
// pair changes when Claim is tapped or the inventory is closed; later merges of the same id and
// level finish in the drag. Which merges have been seen is stored in the save, so the table tests
// call FreshSave after a case. Sort is called directly, without a drag.
class Merge : public InventoryWorld {};

TEST_F(Merge, DropsOnSlotsMergeMoveSwapOrRefuse) {
    struct Case {
        const char* what;
        Item source, target;
        bool sameSlot;
        Item sourceAfter, targetAfter;
        const char* notice;
    } cases[] = {
        {"two level-7 items merge into level 8", {2, 7}, {2, 7}, false, kEmpty, {2, 8}, ""},
        {"two level-8 items refuse", {1, 8}, {1, 8}, false, {1, 8}, {1, 8}, "WEAPON WAS MAX LEVEL"},
        {"an item dropped on itself stays", {3, 2}, {3, 2}, true, {3, 2}, {3, 2}, ""},
        {"an item dropped on an empty slot moves", {0, 4}, kEmpty, false, kEmpty, {0, 4}, ""},
        {"different items swap", {0, 1}, {1, 1}, false, {1, 1}, {0, 1}, ""},
        {"equal heroes in the grid merge", {5, 0}, {5, 0}, false, kEmpty, {5, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Put(10, c.source);
        int target = c.sameSlot ? 10 : 11;
        if (!c.sameSlot) Put(11, c.target);
        Drag(10, target);
        // A merge on a fresh save opens the claim popup, while moves, swaps and refusals do not,
        // so claiming is conditional.
        if (ClaimShown()) Claim();
        EXPECT_FALSE(ClaimShown());
        EXPECT_EQ(MessNotice::LastNotice(), c.notice);
        if (!c.sameSlot) {
            EXPECT_EQ(ItemAt(10), c.sourceAfter);
        }
        EXPECT_EQ(ItemAt(target), c.targetAfter);
        EXPECT_TRUE(WM().list_buttonWeapons.empty()) << "the pending pair is cleared";
        // What the grid shows is what is stored.
        EXPECT_EQ(h->Store().GetInt(DataKey::IdInve(target), -9), c.targetAfter.first);
        FreshSave();
    }
}

TEST_F(Merge, FirstMergeOfAPairShowsThePopupTheNextCompletesAtOnce) {
    Start();
    Put(10, {1, 3});
    Put(11, {1, 3});
    Put(12, {1, 3});
    Put(13, {1, 3});
    Drag(10, 11);
    ASSERT_TRUE(ClaimShown());
    EXPECT_EQ(ItemAt(11), (Item{1, 3})) << "nothing changes before the claim";
    // The merge is already stored as seen while the popup is open, before the claim; the default
    // of 1 fails a key that was never written.
    EXPECT_EQ(h->Store().GetInt(DataKey::WeaponMerge(1, 3), 1), 0);
    Claim();
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(ItemAt(10), kEmpty);
    EXPECT_EQ(ItemAt(11), (Item{1, 4}));

    // Slots 12 and 13 hold the same id and level as the first pair, which now counts as seen, so
    // the merge is done by the end of the drag.
    Drag(12, 13);
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(ItemAt(12), kEmpty);
    EXPECT_EQ(ItemAt(13), (Item{1, 4}));
}

// The claim popup flies the two old items together and pops the new one; claiming puts it at rest.
TEST_F(Merge, TheClaimPopupPlaysTheMergeOfThePair) {
    Start();
    Put(10, {2, 3});
    Put(11, {2, 3});
    Drag(10, 11);
    ASSERT_TRUE(ClaimShown());
    engine::Animator* anim = WM().anim_Merger.Get();
    ASSERT_TRUE(anim);
    auto* item = &anim->Owner();
    auto* pair0 = item->FindChild("g_MergeFrom_0");
    auto* fresh = item->FindChild("g_ClaimNew");
    ASSERT_TRUE(pair0 && fresh && item->FindChild("g_MergeFrom_1") && item->FindChild("img_ClaimRays"));
    EXPECT_EQ(WM().img_MergeFromIcon[1]->sprite, WM().GetSprite(2, 3, false)) << "the old pair flies";
    EXPECT_EQ(WM().img_ClaimIcon->sprite, WM().GetSprite(2, 4, false));
    h->StepFrame();
    EXPECT_TRUE(anim->IsInState("Merge"));
    EXPECT_LT(pair0->transform().LocalPosition().x, -30.0f) << "still flying in from the side";
    EXPECT_GT(pair0->GetComponent<engine::Group>()->opacity, 0.9f);
    EXPECT_LT(fresh->transform().LocalScale().x, 0.1f) << "the new item comes out of the pair";
    // After 40 more frames the old pair has met in the middle and faded out, and the new item is
    // at full size; the popup still waits for the claim.
    h->StepFrames(40);
    EXPECT_NEAR(pair0->transform().LocalPosition().x, 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(pair0->GetComponent<engine::Group>()->opacity, 0.0f);
    EXPECT_FLOAT_EQ(fresh->transform().LocalScale().x, 1.0f);
    Claim();
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(ItemAt(11), (Item{2, 4}));
}

TEST_F(Merge, ClosingTheInventoryCompletesAPendingClaim) {
    Start();
    Put(10, {0, 0});
    Put(11, {0, 0});
    Drag(10, 11);
    ASSERT_TRUE(ClaimShown());
    // The popup covers the close control; the back key closes the screen the same way.
    auto* close = engine::UiFind(h->GetScene(), "btn_CloseInventory")->GetComponent<engine::Button>();
    // Clicks the component itself, without a pointer hit test, so the popup in front does not stop
    // it.
    ASSERT_TRUE(close->Click());
    h->StepFrame();
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(ItemAt(11), (Item{0, 1}));
    EXPECT_EQ(ItemAt(10), kEmpty);
    // The merged pair must come back from the save, not just from the open scene.
    Restart();
    EXPECT_EQ(ItemAt(11), (Item{0, 1}));
    EXPECT_EQ(ItemAt(10), kEmpty);
}

TEST_F(Merge, DropsOnEquipmentFollowTheSlotKinds) {
    struct Case {
        const char* what;
        // In these cases slots 0 and 1 take heroes, slot 4 takes weapons, and slot 10 is in the
        // grid, which takes both.
        int from, to;
        Item fromBefore, toBefore;
        Item secondHero; // put in hero slot 1 when set
        Item fromAfter, toAfter;
        const char* notice;
    } cases[] = {
        {"the only hero onto an empty grid slot",
         0,
         10,
         {4, 0},
         kEmpty,
         kEmpty,
         {4, 0},
         kEmpty,
         "You Need At Least One Character"},
        {"the only hero onto a grid slot with another hero swaps",
         0,
         10,
         {4, 0},
         {5, 2},
         kEmpty,
         {5, 2},
         {4, 0},
         ""},
        {"the only hero merged into the grid would leave none",
         0,
         10,
         {4, 1},
         {4, 1},
         kEmpty,
         {4, 1},
         {4, 1},
         "You Need At Least One Character"},
        {"a grid weapon onto a hero slot", 10, 1, {0, 0}, kEmpty, kEmpty, {0, 0}, kEmpty, "NOT COMPATIBLE"},
        {"a hero out of its slot onto a grid weapon",
         1,
         10,
         {5, 0},
         {0, 0},
         {4, 0},
         {5, 0},
         {0, 0},
         "NOT COMPATIBLE"},
        {"a grid hero onto a weapon slot", 10, 4, {6, 0}, kEmpty, kEmpty, {6, 0}, kEmpty, "NOT COMPATIBLE"},
        {"a grid weapon onto a weapon slot equips it", 10, 4, {1, 0}, kEmpty, kEmpty, kEmpty, {1, 0}, ""},
        {"an equipped weapon onto a grid hero",
         4,
         10,
         {1, 0},
         {6, 0},
         kEmpty,
         {1, 0},
         {6, 0},
         "NOT COMPATIBLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hero slot 1 opens at level 5.
        Start(5);
        // Clears the starter hero, so the hero slots hold just what the case puts there.
        // secondHero goes into slot 0 and keeps one hero equipped in the case that drags from slot
        // 1; there the refusal must come from the slot kinds and not from the last-hero rule.
        Put(0, kEmpty);
        if (c.secondHero != kEmpty) Put(0, c.secondHero);
        Put(c.from, c.fromBefore);
        if (c.toBefore != kEmpty) Put(c.to, c.toBefore);
        Drag(c.from, c.to);
        if (ClaimShown()) Claim();
        EXPECT_EQ(MessNotice::LastNotice(), c.notice);
        EXPECT_EQ(ItemAt(c.from), c.fromAfter);
        EXPECT_EQ(ItemAt(c.to), c.toAfter);
        FreshSave();
    }
}

TEST_F(Merge, SortAlternatesBetweenItsTwoOrders) {
    Start();
    const Item items[] = {{0, 2}, {5, 1}, {1, 0}, {0, 5}, {7, 0}, {1, 0}, {3, 5}};
    // Seven items go into slots 10 to 16, but sorting packs them from slot 8, so they end in 8 to
    // 14 and slot 15 is free.
    for (int i = 0; i < 7; ++i)
        Put(10 + i, items[i]);
    WM().Sort();
    // Falling id, and falling level within an id: weapon 0 at level 5 comes before weapon 0 at
    // level 2.
    const Item byId[] = {{7, 0}, {5, 1}, {3, 5}, {1, 0}, {1, 0}, {0, 5}, {0, 2}};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ItemAt(8 + i), byId[i]) << "by id, slot " << 8 + i;
    EXPECT_EQ(ItemAt(15), kEmpty);
    WM().Sort();
    // Heroes (ids from 4) come first whatever their level, then weapons, both by falling level. At
    // level 5 the tie goes to the higher id, so 3 stands before 0.
    const Item byLevel[] = {{5, 1}, {7, 0}, {3, 5}, {0, 5}, {0, 2}, {1, 0}, {1, 0}};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ItemAt(8 + i), byLevel[i]) << "heroes first, then by level, slot " << 8 + i;
    Restart();
    EXPECT_EQ(ItemAt(8), (Item{5, 1})) << "the sorted grid is stored";
}

} // namespace
} // namespace inventorytest
