// The battle's screens as a player meets them: the win popup's lock and its gold count-up, the continue
// offer with reinforcements bought for gems or refused, and the lose popup back to the main screen.
#include <gtest/gtest.h>

#include <string>

#include "battle/UnitManager.h"
#include "core/FormatTextHelper.h"
#include "engine/time/Time.h"
#include "engine/ui/UiQuery.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "ui/MessNotice.h"
#include "ui/UIManager.h"

namespace {

class BattleScreens : public gamesupport::GameOnTempSave {
protected:
    UIManager& UI() { return *h->GetScene().Find<UIManager>(); }
    GameManager& Game() { return *h->GetScene().Find<GameManager>(); }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    UnitManager& Referee() { return *h->GetScene().Find<UnitManager>(); }
    void Fight() {
        Tap("Btn_Fight");
        ASSERT_TRUE(h->RunUntil([&] { return Game().gameStart; }, 30.0)) << "the battle never began";
    }
    // The dice's heroes alone fall at these levels: the battle is lost.
    void LoseBattle() {
        Fight();
        ASSERT_TRUE(h->RunUntil([&] { return Referee().CountPlayersAlive() == 0; }, 120.0)) << "never lost";
        h->StepFrames(2);
    }
    std::string WinCounter() {
        engine::SceneObject* o = engine::UiFind(h->GetScene(), "win_GoldCounter_value");
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "";
    }
};

TEST_F(BattleScreens, WinPopupLocksItsButtonsAndCountsTheBattleGoldUpToTheBalance) {
    // Level 3 won: it has no free chest, whose gold would join the count.
    Start(4);
    // A battle that earned 300 gold on top of the level's own has just been paid.
    Data().SetGold(2000);
    Game().goldWin = 300;
    UI().SetUIGameStop("4", 1, "0", false);
    EXPECT_EQ(WinCounter(), FormatTextHelper::FormatText(1700));
    Seconds(0.5);
    EXPECT_TRUE(Visible("go_WinPopup"));
    const std::string half = WinCounter();
    EXPECT_NE(half, FormatTextHelper::FormatText(1700));
    EXPECT_NE(half, FormatTextHelper::FormatText(2000));
    Seconds(0.6);
    EXPECT_EQ(WinCounter(), FormatTextHelper::FormatText(2000));

    // Pressed before 1.6 s the buttons do nothing.
    EXPECT_FALSE(UI().x3Gold->interactable);
    EXPECT_FALSE(UI().chest->interactable);
    EXPECT_NE(h->Tap("btn_CloseWinPopup"), std::nullopt);
    h->StepFrame();
    EXPECT_TRUE(Visible("go_WinPopup"));
    Seconds(0.6);
    EXPECT_TRUE(UI().x3Gold->interactable);
    EXPECT_TRUE(UI().chest->interactable);
    EXPECT_EQ(UI().levelTxt->text, "LEVEL 4");
    Tap("btn_CloseWinPopup");
    Seconds(0.3);
    EXPECT_FALSE(Visible("go_WinPopup"));
    EXPECT_TRUE(Visible("Btn_Fight"));
}

TEST_F(BattleScreens, TooFewGemsRefuseReinforcementsAndTheGameStaysPaused) {
    Start(8);
    Referee().spawnLose = true;
    LoseBattle();
    ASSERT_TRUE(Visible("pop_SpawnAfterLose"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Data().SetGem(29);
    Tap("btn_Spawn20AfterLoseBy30Gem");
    EXPECT_EQ(MessNotice::LastNotice(), "NOT ENOUGH GEM!!!");
    Seconds(1.0);
    EXPECT_TRUE(Visible("pop_SpawnAfterLose"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Data().GetGem(), 29);
    EXPECT_EQ(Referee().players.size(), 0u);
}

TEST_F(BattleScreens, ALevelEightLossBoughtBackResumesWithTwentyHeroesForThirtyGems) {
    Start(8);
    Referee().spawnLose = true;
    LoseBattle();
    ASSERT_TRUE(Visible("pop_SpawnAfterLose"));
    Data().SetGem(100);
    Tap("btn_Spawn20AfterLoseBy30Gem");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Visible("pop_SpawnAfterLose"));
    EXPECT_EQ(Data().GetGem(), 70);
    // The reinforcements fly in as lights and land on the first stands.
    Seconds(3.0);
    EXPECT_GE(Referee().CountPlayersAlive(), 1);
    EXPECT_TRUE(Game().gameStart);
    int landed = static_cast<int>(Referee().players.size());
    EXPECT_EQ(landed, UIManager::kReinforcements);
}

TEST_F(BattleScreens, FromLevelFourTheSecondLossOffersToContinueAndRefusingEndsOnTheMainScreen) {
    Start(4);
    LoseBattle();
    EXPECT_FALSE(Visible("pop_SpawnAfterLose")) << "the first loss is a plain loss";
    ASSERT_TRUE(h->RunUntil([&] { return Visible("btn_CloseLosePopup"); }, 10.0));
    Tap("btn_CloseLosePopup");
    Seconds(0.5);
    ASSERT_TRUE(Visible("Btn_Fight"));

    LoseBattle();
    ASSERT_TRUE(Visible("pop_SpawnAfterLose"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Tap("btn_RefuseContinueLevelWithSuppoter");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Visible("pop_SpawnAfterLose"));
    Seconds(0.3);
    EXPECT_TRUE(Visible("losePopup"));
    // The reload 3 s later leaves the lose popup up (it shows already) and the fight button pressable.
    Seconds(3.5);
    EXPECT_TRUE(Visible("losePopup"));
    Tap("btn_CloseLosePopup");
    Seconds(0.5);
    EXPECT_FALSE(Visible("losePopup"));
    EXPECT_TRUE(Visible("Btn_Fight"));
    EXPECT_TRUE(engine::UiIsInteractable(*engine::UiFind(h->GetScene(), "Btn_Fight")));
    EXPECT_EQ(Data().GetCurrentLevel(), 4);
    EXPECT_EQ(UI().levelTxt->text, "LEVEL 4");
    EXPECT_FALSE(Game().gameStart);
}

} // namespace
