// The loot boxes as a player meets them: a new player's stock and price, buying with too little and just
// enough, the rising normal-box price across a restart, the stock controls, what an epic box reveals
// over many openings, gold draws by level, the ten-box summary, hero ids by level, the free box's
// cooldown across a closed game, and the configured video chest.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/platform/Random.h"
#include "game/ConfigAssets.h"
#include "game/DataManager.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "rewards/Treasure.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"

namespace {

class LootBoxes : public gamesupport::GameOnTempSave {
protected:
    void TearDown() override {
        RewardedVideo::SetPlayer({});
        GameOnTempSave::TearDown();
    }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    Treasure& Boxes() { return *h->GetScene().Find<Treasure>(); }
    WeaponManager& Items() { return *h->GetScene().Find<WeaponManager>(); }

    // Balances and stock written before the game starts, as a save that has them.
    void StartWith(int level, int gold, int gem, int normal = 0, int epic = 0) {
        h->Launch();
        h->Store().SetInt("level", level);
        h->Store().SetInt("gold", gold);
        h->Store().SetInt("gem", gem);
        h->Store().SetInt("NormalBox", normal);
        h->Store().SetInt("EpicBox", epic);
        h->Store().Flush(true);
        h->Kill();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
    }
    void Restart() {
        h->Quit();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
    }
    void OpenPopup() {
        Tap("Btn_LootBox");
        Seconds(0.3);
    }
    // The rest of the opening, then the claim.
    void ClaimSingle() {
        Seconds(2.5);
        Tap("g_ClaimSingle/btn_Claim");
    }
    std::string Text(const std::string& name) {
        engine::SceneObject* o = engine::UiFindAny(h->GetScene(), name);
        if (!o) return "<none>";
        auto* t = o->GetComponent<engine::Text>();
        return t ? t->text : "<no text>";
    }
    bool Shown(const std::string& name) {
        engine::SceneObject* o = engine::UiFindAny(h->GetScene(), name);
        return o && o->ActiveInHierarchy();
    }
    // The box icon's badge, also while the icon bar is away behind a popup.
    bool Badge() { return !Boxes().g_Notice.empty() && Boxes().g_Notice[0]->ActiveSelf(); }
    // Every grid item as (id, level) -> count.
    std::map<std::pair<int, int>, int> Grid() {
        std::map<std::pair<int, int>, int> out;
        for (int i = WeaponManager::BEGIN_INDEX_INVENTORY; i < Items().SlotCount(); ++i)
            if (WeaponInventory* s = Items().Slot(i); s && s->GetId() >= 0)
                ++out[{s->GetId(), s->GetLevel()}];
        return out;
    }
    void ClearGrid() {
        for (int i = WeaponManager::BEGIN_INDEX_INVENTORY; i < Items().SlotCount(); ++i)
            if (WeaponInventory* s = Items().Slot(i); s && s->GetId() >= 0) s->SetData(-1, 0);
    }
    int Count(const std::map<std::pair<int, int>, int>& grid) {
        int n = 0;
        for (const auto& [item, c] : grid)
            n += c;
        return n;
    }
    // The gold draw of a single box lands on the table's first row, never a second draw: force the
    // 50 % gold chance of a normal box to miss.
    static void NoGoldSlot() { engine::Random::Global().ForceNextFloats({99.0f}); }
};

TEST_F(LootBoxes, ANewPlayerHasNoBoxesTheFirstPriceAndAFreeBox) {
    Start();
    EXPECT_EQ(Boxes().NumberNormalBox(), 0);
    EXPECT_EQ(Boxes().NumberEpicBox(), 0);
    EXPECT_EQ(Boxes().coinNormalBox, 2000);
    EXPECT_TRUE(Boxes().FreeBoxAvailable());
    EXPECT_TRUE(Visible("btn_FreeBox"));
    OpenPopup();
    EXPECT_TRUE(Visible("btn_ClaimFree"));
    EXPECT_FALSE(Shown("g_FreeBoxCountDown"));
    EXPECT_EQ(Text("btn_BuyNormalBox_label"), "2000");
    EXPECT_FALSE(Shown("btn_Button_OpenNormalBox"));
    EXPECT_FALSE(Shown("btn_Button_OpenEpicBox"));
    EXPECT_FALSE(Shown("btn_Button_OpenEpicBoxX10"));
    // The free box is something to open.
    EXPECT_TRUE(Badge());
}

TEST_F(LootBoxes, NormalBoxesCostMoreEachTimeAndThePriceSurvivesARestart) {
    StartWith(1, 12000, 0);
    OpenPopup();
    int gold = Data().GetGold();
    for (int price : {2000, 4000, 6000}) {
        SCOPED_TRACE(price);
        const int items = Count(Grid());
        NoGoldSlot();
        Boxes().BuyNormalBox();
        EXPECT_EQ(Data().GetGold(), gold - price);
        EXPECT_EQ(Count(Grid()), items + 1);
        EXPECT_TRUE(Shown("g_ClaimSingle"));
        gold = Data().GetGold();
        ClaimSingle();
        EXPECT_FALSE(Shown("g_ClaimSingle"));
    }
    EXPECT_EQ(Data().GetGold(), 0);
    EXPECT_EQ(Text("btn_BuyNormalBox_label"), "8000");
    // Too little gold now: refused with the notice, nothing opened.
    Tap("btn_BuyNormalBox");
    EXPECT_EQ(MessNotice::LastNotice(), "NOT ENOUGH GOLD!!!");
    EXPECT_FALSE(Shown("g_ClaimSingle"));
    EXPECT_EQ(Boxes().coinNormalBox, 8000);

    Restart();
    EXPECT_EQ(Boxes().coinNormalBox, 8000);
    OpenPopup();
    EXPECT_EQ(Text("btn_BuyNormalBox_label"), "8000");
}

TEST_F(LootBoxes, AnEpicBoxTakesExactly300GemsAnd299AreRefused) {
    struct Case {
        int gems;
        bool bought;
    };
    for (Case c : {Case{300, true}, Case{299, false}}) {
        SCOPED_TRACE(c.gems);
        StartWith(1, 0, c.gems);
        OpenPopup();
        const auto before = Grid();
        Tap("btn_BuyEpicBox");
        if (c.bought) {
            EXPECT_EQ(Data().GetGem(), 0);
            EXPECT_TRUE(Shown("g_ClaimSingle"));
            EXPECT_GE(Count(Grid()), Count(before) + 3);
            EXPECT_EQ(BackKey::Instance()->PopupNames().back(), "g_ClaimSingle");
            // No stock left: the next epic box is one to buy.
            ClaimSingle();
        } else {
            EXPECT_EQ(MessNotice::LastNotice(), "NOT ENOUGH GEM!!!");
            EXPECT_EQ(Data().GetGem(), 299);
            EXPECT_EQ(Grid(), before);
            EXPECT_FALSE(Shown("g_ClaimSingle"));
        }
        FreshSave();
    }
}

TEST_F(LootBoxes, StockControlsFollowTheCountsAndTheNextBoxControl) {
    StartWith(1, 0, 0, 1, 10);
    OpenPopup();
    EXPECT_EQ(Text("txt_NumberNormalBox"), "1");
    EXPECT_EQ(Text("txt_NumberEpicBox"), "10");
    EXPECT_TRUE(Visible("btn_Button_OpenEpicBoxX10"));
    EXPECT_TRUE(Badge());

    Tap("btn_Button_OpenEpicBox");
    EXPECT_EQ(Boxes().NumberEpicBox(), 9);
    Seconds(2.5);
    // Epic boxes remain: the next-box control opens another from stock.
    EXPECT_TRUE(Visible("nextBoxs_3"));
    EXPECT_FALSE(Shown("nextBoxs_2"));
    Tap("g_ClaimSingle/btn_Claim");
    EXPECT_FALSE(Shown("btn_Button_OpenEpicBoxX10"));
    EXPECT_TRUE(Visible("btn_Button_OpenEpicBox"));

    Tap("btn_Button_OpenNormalBox");
    EXPECT_EQ(Boxes().NumberNormalBox(), 0);
    Seconds(2.5);
    // The last normal box: no next-box control, and the popup's open control is gone.
    EXPECT_FALSE(Shown("nextBoxs_1"));
    EXPECT_FALSE(Shown("nextBoxs_3"));
    Tap("g_ClaimSingle/btn_Claim");
    EXPECT_FALSE(Shown("btn_Button_OpenNormalBox"));
    EXPECT_EQ(BackKey::Instance()->PopupNames(), std::vector<std::string>{"lootBoxPopup"});

    // A count never goes below 0, even when asked to.
    Boxes().SetNumberNormalBox(-1);
    EXPECT_EQ(h->Store().GetInt("NormalBox", 7), 0);
    Boxes().Button_OpenNormalBox();
    EXPECT_FALSE(Shown("g_ClaimSingle"));
    EXPECT_EQ(h->Store().GetInt("NormalBox", 7), 0);
}

TEST_F(LootBoxes, TenEpicBoxesFromStockOpenTheTenBoxScreen) {
    StartWith(1, 0, 0, 0, 10);
    OpenPopup();
    const int items = Count(Grid());
    Tap("btn_Button_OpenEpicBoxX10");
    EXPECT_EQ(Boxes().NumberEpicBox(), 0);
    EXPECT_TRUE(Shown("g_ClaimX10"));
    EXPECT_EQ(Count(Grid()), items + 35);
    EXPECT_FALSE(Shown("btn_Button_OpenEpicBoxX10"));
    EXPECT_FALSE(Shown("btn_Button_OpenEpicBox"));
    Seconds(4);
    Tap("g_ClaimX10/btn_Claim");
    EXPECT_FALSE(Shown("g_ClaimX10"));
}

TEST_F(LootBoxes, AnEpicBoxFillsFourSlotsAndAFifthAboutOnceInTen) {
    StartWith(16, 0, 0);
    engine::Random::Global().Seed(20241224);
    constexpr int kOpenings = 400;
    int fifth = 0;
    for (int n = 0; n < kOpenings; ++n) {
        Boxes().Button_EpicBox();
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(Boxes().treasureUI[static_cast<size_t>(i)]->Owner().ActiveSelf())
                << n << " slot " << i;
        const bool five = Boxes().treasureUI[4]->Owner().ActiveSelf();
        // Slot 3 is always filled, so the indicator is always up.
        EXPECT_TRUE(Boxes().g_MoreTreasure->ActiveSelf()) << n;
        fifth += five ? 1 : 0;
        ClearGrid();
    }
    // 10 % of 400 is 40, with a standard deviation of 6.
    EXPECT_GT(fifth, 18);
    EXPECT_LT(fifth, 64);
}

TEST_F(LootBoxes, TheMoreTreasureIndicatorFollowsTheLastSlotFilled) {
    StartWith(1, 0, 0);
    // A normal box with its gold slot fills slots 0 and 1 only.
    engine::Random::Global().ForceNextFloats({0.0f});
    Boxes().OpenTreasureNormal();
    EXPECT_FALSE(Boxes().g_MoreTreasure->ActiveSelf());
    EXPECT_TRUE(Boxes().treasureUI[1]->Owner().ActiveSelf());
    EXPECT_FALSE(Boxes().treasureUI[2]->Owner().ActiveSelf());
}

TEST_F(LootBoxes, AGoldDrawPaysTheRowTimesTheLevelTimesAHundred) {
    StartWith(7, 0, 0);
    OpenPopup();
    // The free box: item row W[0] and weapon 0, the gold slot taken, the gold row with value 3.
    const auto& gold = Boxes().GoldChance.Table();
    int start = 0;
    for (const auto& row : gold) {
        if (row.id.value == 3) break;
        start += row.chance;
    }
    engine::Random::Global().ForceNextInts({0, 0, start});
    engine::Random::Global().ForceNextFloats({0.0f});
    Boxes().Button_ClaimFree();
    EXPECT_EQ(Data().GetGold(), 2100);
    Seconds(2.5);
    EXPECT_EQ(Text("treasureUI_1/txt_Type"), "+");
    EXPECT_EQ(Text("treasureUI_1/txt_Number"), "2100");
    EXPECT_EQ(Text("treasureUI_0/txt_Type"), "LEVEL");
    EXPECT_EQ(Text("treasureUI_0/txt_Number"), "1");
}

TEST_F(LootBoxes, TheTenBoxSummaryMergesEqualItemsAndEndsOnTheGold) {
    StartWith(1, 0, 2700);
    OpenPopup();
    // 35 epic draws: hero 4 at level 1 twice, weapon 2 at level 0, then hero 4 at level 0 32 times
    // (below level 3 a hero draw takes no id draw); then 10 gold draws of the first row (100 each).
    std::vector<int> ints = {900, 900, 0, 2};
    for (int i = 0; i < 32; ++i)
        ints.push_back(600);
    for (int i = 0; i < 10; ++i)
        ints.push_back(0);
    engine::Random::Global().ForceNextInts(ints);
    Boxes().BuyEpicBoxx10();
    EXPECT_EQ(Data().GetGem(), 0);
    EXPECT_EQ(Data().GetGold(), 1000);
    ASSERT_EQ(Boxes().listOpen.list.size(), 3u);
    Seconds(1);

    // Hero lines show their level + 1, weapons none.
    EXPECT_EQ(Text("slotBoxs_x10_0/txt_Number"), "2");
    EXPECT_TRUE(Shown("slotBoxs_x10_0/txt_Type"));
    EXPECT_EQ(Text("slotBoxs_x10_0/txt_Level"), "2");
    EXPECT_TRUE(Shown("slotBoxs_x10_0/txt_Level"));
    EXPECT_EQ(Text("slotBoxs_x10_1/txt_Number"), "1");
    EXPECT_FALSE(Shown("slotBoxs_x10_1/txt_Level"));
    EXPECT_EQ(Text("slotBoxs_x10_2/txt_Number"), "32");
    EXPECT_EQ(Text("slotBoxs_x10_2/txt_Level"), "1");
    // The gold line comes right after, its label hidden from 100 on.
    EXPECT_EQ(Text("slotBoxs_x10_3/txt_Number"), "1000");
    EXPECT_FALSE(Shown("slotBoxs_x10_3/txt_Type"));
    EXPECT_FALSE(Shown("slotBoxs_x10_3/txt_Level"));
    EXPECT_FALSE(Shown("slotBoxs_x10_4"));
    EXPECT_EQ(Boxes().slotBoxs_x10[3]->icon->sprite, Boxes().coinIcon);
    EXPECT_EQ(Grid()[std::make_pair(4, 0)], 32);
    EXPECT_EQ(Grid()[std::make_pair(4, 1)], 2);
}

TEST_F(LootBoxes, EpicAndVideoBoxesGrantHeroesByTheStoredLevel) {
    struct Case {
        int level;
        std::set<int> heroes;
    };
    for (const Case& c : {Case{2, {4}}, Case{15, {4, 5, 6, 7, 8, 9, 10, 11}}}) {
        SCOPED_TRACE(c.level);
        StartWith(c.level, 0, 0);
        engine::Random::Global().Seed(77);
        std::set<int> seen;
        for (int n = 0; n < 150; ++n) {
            if (n % 2)
                Boxes().Button_EpicBox();
            else
                Boxes().OpenTreasureVideo();
            for (const auto& [item, count] : Grid())
                if (WeaponManager::IsCharacter(item.first)) seen.insert(item.first);
            ClearGrid();
        }
        EXPECT_EQ(seen, c.heroes);
        FreshSave();
    }
}

TEST_F(LootBoxes, TheFreeBoxCoolsDownAcrossAClosedGameAndComesBackWithTheBadge) {
    RewardedVideo::SetPlayer([](const std::string&, std::function<void()>) { return false; });
    Start();
    OpenPopup();
    const int items = Count(Grid());
    Tap("btn_ClaimFree");
    EXPECT_EQ(Count(Grid()), items + 1);
    EXPECT_EQ(Boxes().NumberNormalBox(), 0);
    EXPECT_FALSE(Boxes().FreeBoxAvailable());
    EXPECT_NEAR(Boxes().normalLBoxTime->cdTime, 600.0, 0.1);
    ClaimSingle();
    // Nothing left to open: no badge.
    EXPECT_FALSE(Badge());
    EXPECT_FALSE(Shown("btn_ClaimFree"));
    EXPECT_TRUE(Shown("btn_ClaimByVideo"));
    EXPECT_TRUE(Visible("g_FreeBoxCountDown"));
    EXPECT_EQ(Text("txt_FreeBoxTime").substr(0, 5), "00:09");
    // A video that cannot play says so and opens nothing.
    Tap("btn_ClaimByVideo");
    EXPECT_EQ(MessNotice::LastNotice(), "VIDEO UNAVAILABLE");
    EXPECT_FALSE(Shown("g_ClaimSingle"));

    h->Quit();
    h->AdvanceWall(300);
    ConfigAssets::Unload();
    h->Launch();
    h->StepFrames(2);
    EXPECT_NEAR(Boxes().normalLBoxTime->cdTime, 300.0 - 3.0, 3.0);
    EXPECT_TRUE(Visible("btn_VideoBox"));
    EXPECT_EQ(Text("txt_NBoxTime").substr(0, 3), "04:");
    EXPECT_FALSE(Badge());

    Seconds(300);
    EXPECT_TRUE(Boxes().FreeBoxAvailable());
    EXPECT_TRUE(Badge());
    EXPECT_TRUE(Visible("btn_FreeBox"));
    OpenPopup();
    EXPECT_TRUE(Visible("btn_ClaimFree"));
    EXPECT_FALSE(Shown("g_FreeBoxCountDown"));
}

TEST_F(LootBoxes, TheVideoOfTheFreeBoxOpensANormalBoxWithoutTouchingTheStock) {
    std::vector<std::string> kinds;
    RewardedVideo::SetPlayer([&kinds](const std::string& kind, std::function<void()> rewarded) {
        kinds.push_back(kind);
        rewarded();
        return true;
    });
    Start();
    Boxes().ClaimFree();
    OpenPopup();
    ASSERT_TRUE(Visible("btn_ClaimByVideo"));
    const int items = Count(Grid());
    Tap("btn_ClaimByVideo");
    EXPECT_EQ(kinds, std::vector<std::string>{"NBox"});
    EXPECT_EQ(Count(Grid()), items + 1);
    EXPECT_EQ(Boxes().NumberNormalBox(), 0);
    EXPECT_TRUE(Shown("g_ClaimSingle"));
}

TEST_F(LootBoxes, TheVideoChestPaysWhatItsEntryLists) {
    StartWith(3, 100, 5);
    WinRewards entry;
    entry.m_Items = {{ItemRewards::Gem, 50}, {ItemRewards::Gold, 300}, {ItemRewards::Hero5, 2}};
    const auto before = Grid();
    Boxes().OpenTreasureVideoConfig(entry);
    EXPECT_EQ(Data().GetGem(), 55);
    EXPECT_EQ(Data().GetGold(), 400);
    auto after = Grid();
    EXPECT_EQ(after[std::make_pair(5, 0)], before.count({5, 0}) ? before.at({5, 0}) + 2 : 2);
    EXPECT_EQ(Count(after), Count(before) + 2);
    Seconds(2.5);
    const std::vector<std::pair<std::string, std::string>> slots = {{"+", "50"}, {"+", "300"}, {"x", "2"}};
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string s = "treasureUI_" + std::to_string(i);
        EXPECT_EQ(Text(s + "/txt_Type"), slots[i].first) << s;
        EXPECT_EQ(Text(s + "/txt_Number"), slots[i].second) << s;
        EXPECT_TRUE(Visible(s)) << s;
    }
    EXPECT_EQ(Boxes().treasureUI[0]->icon->sprite, Boxes().gemIcon);
    EXPECT_FALSE(Shown("treasureUI_3"));
    EXPECT_EQ(Boxes().LastOpened(), Box_Type::Video);
    EXPECT_STREQ(BoxTypeName(Boxes().LastOpened()), "Video");
    Tap("g_ClaimSingle/btn_Claim");
    EXPECT_FALSE(Shown("g_ClaimSingle"));
}

TEST_F(LootBoxes, SkippingJumpsToTheRevealedScreen) {
    StartWith(1, 0, 300);
    OpenPopup();
    Tap("btn_BuyEpicBox");
    EXPECT_TRUE(Visible("btn_ButtonSkip"));
    EXPECT_FALSE(Shown("g_WeaponReveal"));
    Tap("btn_ButtonSkip");
    EXPECT_FALSE(Shown("btn_ButtonSkip"));
    EXPECT_TRUE(Shown("g_WeaponReveal"));
    EXPECT_FALSE(Shown("chestModel_3"));
    EXPECT_FLOAT_EQ(Boxes().g_NextBoxGroup->opacity, 1.0f);
    h->StepFrames(2);
    EXPECT_TRUE(Visible("treasureUI_0"));
    EXPECT_TRUE(Visible("g_ClaimSingle/btn_Claim"));
    Tap("g_ClaimSingle/btn_Claim");
    EXPECT_FALSE(Shown("g_ClaimSingle"));
    // The next opening plays from the start again.
    EXPECT_TRUE(Boxes().anim_Opening->Enabled());
}

TEST(WinRewardsConfigFile, TheShippedTableIsTheBuiltInOne) {
    ConfigAssets::Unload();
    const WinRewardsConfig& shipped = ConfigAssets::WinRewards();
    EXPECT_TRUE(ConfigAssets::Problems().empty());
    EXPECT_EQ(engine::DumpJson(shipped), engine::DumpJson(WinRewardsConfig::BuiltIn()));
    EXPECT_EQ(engine::DumpJson(ConfigAssets::TreasureRates()), engine::DumpJson(TreasureRates::BuiltIn()));
    ASSERT_NE(shipped.GetFreeWinRewards(1), nullptr);
    EXPECT_EQ(shipped.GetFreeWinRewards(1)->m_Items.size(), 2u);
    EXPECT_EQ(shipped.GetFreeWinRewards(59), nullptr);
    for (int level = 1; level <= 59; ++level)
        EXPECT_NE(shipped.GetWinRewards(level), nullptr) << level;
    EXPECT_EQ(shipped.GetWinRewards(60), nullptr);
    ConfigAssets::Unload();
}

} // namespace
