// The talent board as a player meets it: talent point prices, the values a learnt talent gives, a
// purchase with its roulette and result popup, the purchase control's looks, and what a learnt talent
// changes in a battle once the board is unlocked.
#include <gtest/gtest.h>

#include <string>

#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "levels/PoolManager.h"
#include "progression/TalentItem.h"
#include "progression/TalentTree.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"

namespace {

TEST(TalentPrice, RisesInStepsOf25Points) {
    const struct {
        int point;
        int price;
    } cases[] = {{1, 1000},    {25, 25000},  {26, 27000},    {50, 75000},   {51, 78000},
                 {75, 150000}, {76, 155000}, {199, 1435000}, {200, 1450000}};
    for (const auto& c : cases)
        EXPECT_EQ(TalentTree::Cost(c.point), c.price) << "point " << c.point;
}

// A damaged save's purchase count: the price saturates without adding step by step.
TEST(TalentPrice, SaturatesAtTheIntLimit) {
    for (int point : {842072579, 2147483647})
        EXPECT_EQ(TalentTree::Cost(point), 2147483647) << "point " << point;
}

TEST(TalentItemValues, LevelsValuesAndUnits) {
    TalentItem t;
    t.valueOrigin = 5;
    t.valueByLevel = 5;
    t.MaxValue = 50;
    EXPECT_EQ(t.MaxLevel(), 9);
    EXPECT_EQ(t.Value(0), 0.0f);
    EXPECT_EQ(t.Value(1), 5.0f);
    EXPECT_EQ(t.Value(10), 50.0f);
    for (int i = 0; i < kTreeTypeCount; ++i) {
        const auto type = static_cast<TreeType>(i);
        const bool plain = type == TreeType::Crowded || type == TreeType::MaxEnergy;
        EXPECT_EQ(TalentTree::GetStatType(type), plain ? "" : "%") << TreeTypeName(type);
    }
    EXPECT_EQ(TalentTree::GetStatType(static_cast<TreeType>(12)), "");
    EXPECT_EQ(TalentTree::GetStatType(static_cast<TreeType>(-1)), "");
}

TEST(TalentItemValues, TheBoardMustFitThePriceTable) {
    std::vector<TalentItem> items = TalentItems::BuiltIn();
    EXPECT_EQ(TalentItems::Validate(items), "");
    EXPECT_LE(TalentItems::Points(items), TalentItems::kMaxPoints);
    items[3].MaxValue = 1000; // 200 purchases for one talent
    const std::string fault = TalentItems::Validate(items);
    EXPECT_NE(fault.find("[3].MaxValue"), std::string::npos) << fault;
}

class Talents : public gamesupport::GameOnTempSave {
protected:
    void TearDown() override {
        engine::Random::Global().ClearForced();
        BackKey::m_CanBack = true;
        GameOnTempSave::TearDown();
    }
    TalentTree& Tree() { return *h->GetScene().Find<TalentTree>(); }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    engine::KeyValueStore& Store() { return h->Store(); }
    std::string TextOf(const std::string& name) {
        engine::SceneObject* o = engine::UiFind(h->GetScene(), name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The game at `level` with `gold` and the talent board open.
    void OpenBoard(int level, int gold) {
        Start(level);
        Data().SetGold(gold);
        Tap("Btn_Talent");
        Seconds(0.3);
    }
    // The board read again from the store, as a restart would.
    void Reload() { Tree().InitTree(); }
    UnitBehavior* FirstPlayer() {
        UnitManager* referee = h->GetScene().Find<UnitManager>();
        return referee->players.empty() ? nullptr : referee->players.front();
    }
};

TEST_F(Talents, APurchaseRollsTheBoardThenShowsTheResult) {
    OpenBoard(16, 5000);
    EXPECT_TRUE(TalentTree::m_Active);
    EXPECT_EQ(Tree().GetTalentPercentageValue(TreeType::Attack), 0.0f);
    EXPECT_EQ(Tree().GetTalentUnitValue(TreeType::Crowded), 0.0f);
    EXPECT_TRUE(Visible("g_Upgrade"));
    EXPECT_EQ(TextOf("txt_Cost"), "1000");

    // Talent 0 is picked, then 7 hops; the rest of the roulette draws freely.
    engine::Random::Global().ForceNextInts({0, 7});
    Tree().BtnUpgrade();
    EXPECT_EQ(Data().GetGold(), 4000);
    EXPECT_EQ(Store().GetInt("TalentLevel", 0), 2);
    EXPECT_EQ(Store().GetInt("Talent0", -9), 0);
    EXPECT_TRUE(Tree().Rolling());
    EXPECT_FALSE(BackKey::m_CanBack);
    EXPECT_EQ(Tree().txt_level->text, "Lv 1");
    EXPECT_EQ(Tree().txt_statBefore->text, "0%");
    EXPECT_EQ(Tree().txt_statAfter->text, "5%");
    EXPECT_FALSE(Visible("anim"));
    h->PressBackKey();
    h->StepFrame();
    EXPECT_TRUE(Visible("pop_Talent")) << "the back key is off while the board rolls";

    // 7 hops and four blinks of 0.2 s each, a frame late each.
    Seconds(7 * 0.2 + 1.6 - 0.3);
    EXPECT_TRUE(Tree().Rolling());
    Seconds(0.6);
    EXPECT_FALSE(Tree().Rolling());
    EXPECT_TRUE(BackKey::m_CanBack);
    EXPECT_TRUE(Visible("anim"));
    EXPECT_EQ(TextOf("TalentSkill_0/txt_Level"), "LV 1");
    EXPECT_EQ(TextOf("txt_Cost"), "2000");
    EXPECT_FLOAT_EQ(Tree().GetTalentPercentageValue(TreeType::Attack), 0.05f);

    // A second point on the same talent shows both levels.
    Tap("btn_CloseResult");
    EXPECT_FALSE(Visible("anim"));
    // Talent 0 again, and 7 hops, so the roll is over inside the 4 s below whatever the level's data drew.
    engine::Random::Global().ForceNextInts({0, 7});
    Tree().BtnUpgrade();
    EXPECT_EQ(Tree().txt_level->text, "Lv 1   >>   Lv 2");
    EXPECT_EQ(Tree().txt_statBefore->text, "5%");
    EXPECT_EQ(Tree().txt_statAfter->text, "10%");
    Seconds(4);
    // The result popup is on the back-key stack: the key closes it and leaves the board.
    h->PressBackKey();
    h->StepFrame();
    EXPECT_FALSE(Visible("anim"));
    EXPECT_TRUE(Visible("pop_Talent"));

    // 2000 gold left, 3000 asked: nothing happens.
    EXPECT_TRUE(Visible("g_NotEnoughCoin"));
    Tap("btn_BtnUpgradeNoGold");
    EXPECT_EQ(Data().GetGold(), 2000);
    EXPECT_EQ(Store().GetInt("TalentLevel", 0), 3);
    EXPECT_FALSE(Tree().Rolling());
}

TEST_F(Talents, MaximumLevelsAndTheLastTalentLeft) {
    OpenBoard(30, 1000000);
    // Every talent full but Boom (index 5).
    for (int i = 0; i < kTreeTypeCount; ++i)
        if (i != 5) Store().SetInt("Talent" + std::to_string(i), Tree().talentItems[i].MaxLevel());
    Store().SetInt("Talent0", 99); // a hand-edited save beyond the top still counts as full
    Reload();
    EXPECT_EQ(TextOf("TalentSkill_1/txt_Level"), "Max");
    EXPECT_EQ(Tree().StoredLevel(0), 9);
    EXPECT_FLOAT_EQ(Tree().GetTalentPercentageValue(TreeType::Attack), 0.5f);
    for (int n = 0; n < 10; ++n) {
        Tree().BtnUpgrade();
        EXPECT_EQ(Tree().LastPicked(), 5);
        Seconds(4);
        Tree().BtnClose();
    }
    EXPECT_EQ(TextOf("TalentSkill_5/txt_Level"), "Max");
    const int gold = Data().GetGold();
    Tree().BtnUpgrade();
    EXPECT_EQ(MessNotice::LastNotice(), TalentTree::kAllFull);
    EXPECT_EQ(Data().GetGold(), gold);
    EXPECT_FALSE(Tree().Rolling());
}

TEST_F(Talents, APointBeyondTheMapLevelWaits) {
    Start(11);
    Store().SetInt("TalentLevel", 12);
    Data().SetGold(1000000);
    Reload();
    Tap("Btn_Talent");
    Seconds(0.3);
    EXPECT_TRUE(Visible("g_CantUpgrade"));
    EXPECT_FALSE(Visible("g_Upgrade"));
    EXPECT_EQ(TextOf("txt_NotEnoughCoin"), "YOU NEED PASS LEVEL 12 TO UPGRADE");
}

TEST_F(Talents, TheBoardUnlocksAfterLevel10AndTheTalentsThenAct) {
    // Learnt while locked: Crowded at its first level (1 hero) and Attack at 10 %.
    Start(10);
    Store().SetInt("Talent9", 0);
    Store().SetInt("Talent0", 1);
    Store().SetInt("Talent10", 0);
    EXPECT_FALSE(TalentTree::m_Active);
    // Boosted mana reads Max Energy even while the talents are locked; normal mana does not.
    GameManager* game = h->GetScene().Find<GameManager>();
    game->SetX2SpdManaRunning();
    EXPECT_EQ(game->maxMana, 155);
    game->SetX2SpdManaTimeOut();
    EXPECT_EQ(game->maxMana, 100);
    Tap("Btn_Talent");
    EXPECT_TRUE(Visible("g_TalentUnlockNotice"));
    EXPECT_FALSE(Visible("pop_Talent"));
    PoolManager* pool = h->GetScene().Find<PoolManager>();
    pool->ReadJsonAndLoadMap2();
    EXPECT_EQ(h->GetScene().Find<UnitManager>()->players.size(), 0u);
    pool->SetupStartingUnitByTalent(1);
    const float plain = FirstPlayer()->unit->damage;

    // Level 10 won: the next level's load switches the talents on.
    Data().PassLevel();
    pool->ReadJsonAndLoadMap2();
    EXPECT_TRUE(TalentTree::m_Active);
    ASSERT_EQ(h->GetScene().Find<UnitManager>()->players.size(), 1u) << "Crowded places one hero";
    const UnitBehavior* hero = FirstPlayer();
    EXPECT_FLOAT_EQ(hero->unit->damage, plain * 1.1f);
    game->SetX2SpdManaTimeOut();
    EXPECT_EQ(game->maxMana, 105);
    Tap("Btn_Talent");
    Seconds(0.3);
    EXPECT_TRUE(Visible("pop_Talent"));
}

} // namespace
