// The screen as a player meets it: the main screen's counters and buttons, the shop, the mana bar and
// its cost notice, the notice panel and the back key with its popup stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiQuery.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponManager.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

// Drives the whole game through taps, key presses and stepped frames, then compares what is on
// screen with the state held by the managers. The accessors look their component up in the scene
// at each call, so they stay valid after a restart builds a new scene. Shown reads references held
// by those managers, while Visible goes by object name. The popup tests rely on the BackKey stack,
// which lists the open popups from oldest to newest. Tests that need a running battle go through
// Fight first.
class UiShell : public gamesupport::GameOnTempSave {
protected:
    UIManager& UI() { return *h->GetScene().Find<UIManager>(); }
    BackKey& Keys() { return *h->GetScene().Find<BackKey>(); }
    GameManager& Game() { return *h->GetScene().Find<GameManager>(); }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }

    // An empty reference counts as not shown, and so does an active object under an inactive
    // parent.
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }
    void Back() {
        h->PressBackKey();
        h->StepFrames(2);
    }
    std::vector<std::string> Stack() { return Keys().PopupNames(); }
    // Fight pressed, dice read, banner over: the battle runs.
    void Fight() {
        Tap("Btn_Fight");
        // A failed ASSERT leaves this helper but not the test that called it, and it compiles here
        // because the function returns void.
        ASSERT_TRUE(h->RunUntil([&] { return Game().gameStart; }, 30.0)) << "the battle never began";
        h->StepFrames(2);
    }
    // Counts the recorded firings of one trigger, so a popup opened twice shows up as 2 even when
    // the screen looks the same.
    int Triggers(engine::Animator* a, const std::string& name) {
        int n = 0;
        for (const auto& e : a->Trace())
            if (e.kind == engine::AnimTraceEntry::Kind::Trigger && e.name == name) ++n;
        return n;
    }
};

TEST_F(UiShell, NewPlayerSeesLevelOneTheFreeGemOfferAndNoGoldCounterGroup) {
    Start();
    EXPECT_EQ(UI().levelTxt->text, "LEVEL 1");
    EXPECT_TRUE(Visible("levelTxt"));
    EXPECT_FALSE(Shown(UI().goldNumGO));
    Tap("Btn_Shop");
    EXPECT_TRUE(Visible("btn_ClaimFreeGem"));
    EXPECT_FALSE(Shown(UI().g_CooldownShop));
    // Over the popup the balances show, and the main screen's bars do not show through.
    EXPECT_TRUE(Shown(UI().goldNumGO));
    EXPECT_FALSE(Shown(UI().go_IconBar));
    EXPECT_FALSE(Visible("levelTxt"));
}

TEST_F(UiShell, FreeGemsPayFiftyAndTheShopCountsDownFourHours) {
    // They are a rewarded video (here one that ends at once and pays on the next frame).
    RewardedVideo::UseAdsPlayer();
    Start();
    Tap("Btn_Shop");
    const int gems = Data().GetGem();
    Tap("btn_ClaimFreeGem");
    // The reward arrives on the frame after the tap, so the balance is read after this step.
    h->StepFrame();
    EXPECT_EQ(Data().GetGem(), gems + 50);
    EXPECT_FALSE(Shown(UI().g_FreeGemShop));
    EXPECT_TRUE(Shown(UI().g_CooldownShop));
    // Four hours are 4 * 3600 = 14400 seconds; the tolerance of one second covers the frame
    // already stepped.
    EXPECT_NEAR(UI().m_FreeGem->cdTime, 14400.0, 1.0);
    h->StepFrames(2);
    // Just under four hours remain, so the clock has dropped from 04:00 to 03:59. The seconds keep
    // moving and are left out of the comparison.
    EXPECT_EQ(UI().txt_CooldownShop->text.substr(0, 5), "03:59");
    // Still cooling down after a restart.
    h->Quit();
    // The configuration is dropped between quitting and launching, so the second run loads it
    // anew, while the save stays and carries the cooldown.
    ConfigAssets::Unload();
    h->Launch();
    h->StepFrames(2);
    EXPECT_GT(UI().m_FreeGem->cdTime, 14000.0);
    Tap("Btn_Shop");
    EXPECT_FALSE(Shown(UI().g_FreeGemShop));
    EXPECT_TRUE(Shown(UI().g_CooldownShop));
}

TEST_F(UiShell, GoldExchangeNeedsItsGems) {
    struct Case {
        int gems;
        bool done;
    };
    // The price is 70 gems: 69 is one short and must change neither balance, while 70 is just
    // enough and leaves 0.
    for (Case c : {Case{69, false}, Case{70, true}}) {
        SCOPED_TRACE(c.gems);
        Start();
        Data().SetGem(c.gems);
        const int gold = Data().GetGold();
        Tap("Btn_Shop");
        Tap("btn_Buy100kGoldBy70Gem");
        EXPECT_EQ(Data().GetGem(), c.done ? 0 : 69);
        EXPECT_EQ(Data().GetGold(), c.done ? gold + 100000 : gold);
        EXPECT_EQ(MessNotice::LastNotice(), c.done ? "YOU RECEIVED 100K GOLD" : "NOT ENOUGH GEM!!!");
        EXPECT_TRUE(Visible("g_Mess"));
        // The shop's own gem label has to follow the balance too, not just the stored number.
        EXPECT_EQ(UI().txt_GemInShop.front()->text, c.done ? "0" : "69");
        FreshSave();
    }
}

TEST_F(UiShell, ManaBarClampsAndEasesTowardTheMana) {
    Start();
    UIManager& ui = UI();
    // 120 of 100 is cut to a full bar, and the mana itself is brought down to 100, so the call
    // writes to the game state as well as to the bar.
    ui.SetManaBar(120, 100);
    EXPECT_FLOAT_EQ(ui.manaBar->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Game().mana, 100.0f);

    ui.manaBar->SetFillAmount(0.0f);
    Game().mana = 50;
    // One call covers 0.3 of the way left to the target of 0.5: from 0 it reaches 0.3 * 0.5 =
    // 0.15, and the next call adds 0.3 * 0.35 to give 0.255.
    ui.SetManaBar(50, 100);
    EXPECT_NEAR(ui.manaBar->FillAmount(), 0.15f, 1e-6);
    ui.SetManaBar(50, 100);
    EXPECT_NEAR(ui.manaBar->FillAmount(), 0.255f, 1e-6);
    EXPECT_FLOAT_EQ(Game().mana, 50.0f);
    // fillAmount holds the target at once, while the bar image is still on its way there.
    EXPECT_FLOAT_EQ(ui.fillAmount, 0.5f);
    EXPECT_EQ(ui.manaCountTxt->text, "50");
}

TEST_F(UiShell, SecondCastCostShowsAtOnceAndHidesItsOwnTimeLater) {
    Start();
    UIManager& ui = UI();
    ui.NoticeManaConsume("10");
    // The first notice is due to hide at 0.3 s and the second, shown at 0.2 s, at 0.5 s. The
    // checks below fall at about 0.45 s, between the two, and at about 0.52 s, after both.
    h->AdvanceGameTime(0.2);
    ui.NoticeManaConsume("15");
    EXPECT_TRUE(Shown(ui.go_ManaConsume));
    EXPECT_EQ(ui.txt_ManaConsume->text, "-15");
    EXPECT_EQ(Triggers(ui.anim_WeaponPanel.Get(), "NoticeManaConsume"), 2);
    // The first notice's hide (0.3 s after it) no longer applies.
    h->AdvanceGameTime(0.25);
    EXPECT_TRUE(Shown(ui.go_ManaConsume));
    h->AdvanceGameTime(0.07);
    EXPECT_FALSE(Shown(ui.go_ManaConsume));
}

TEST_F(UiShell, TwoFingersOnTheInventoryButtonOpenItOnce) {
    Start();
    auto& input = engine::Input::Get();
    input.SetMultiTouch(true);
    auto at = engine::UiPressPoint(h->GetScene(), "Btn_InventPopup");
    ASSERT_TRUE(at);
    // Both fingers go down before a frame is stepped, so the button meets two presses in one
    // update. The second lies 4 units away on each axis.
    input.PointerDown(*at, 0);
    input.PointerDown(*at + engine::Vec2(4, 4), 1);
    h->StepFrame();
    input.PointerUp(*at, 0);
    input.PointerUp(*at + engine::Vec2(4, 4), 1);
    h->StepFrames(2);
    EXPECT_TRUE(Shown(UI().invenPopup));
    EXPECT_EQ(Stack(), std::vector<std::string>{"pop_Inventory"});
    // The stack alone could hide a second opening, so the animator's trigger count is checked as
    // well.
    EXPECT_EQ(Triggers(UI().anim_Invent.Get(), "Open"), 1);
}

TEST_F(UiShell, OpeningThePopupsOfTheRowLeavesOnlyTheNewestOnTheStack) {
    Start();
    Tap("Btn_LootBox");
    EXPECT_EQ(Stack(), std::vector<std::string>{"lootBoxPopup"});
    // The shop is opened by a direct call while the loot box is still up; opening it must close
    // the loot box and take its place on the stack.
    UI().OpenShopPopup();
    h->StepFrame();
    EXPECT_FALSE(Shown(UI().lootBoxPopup));
    EXPECT_EQ(Stack(), std::vector<std::string>{"shopPopup"});
    Tap("btn_CloseShopPopup");
    // With the stack empty the main screen comes back: icon bar and level text return, and the
    // gold counter hides again.
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Shown(UI().go_IconBar));
    EXPECT_TRUE(Visible("levelTxt"));
    EXPECT_FALSE(Shown(UI().goldNumGO));
}

TEST_F(UiShell, BackKeyInTheFirstLevelsPausesAndResumesTheBattle) {
    Start(2);
    Fight();
    Back();
    // The pause works through the time scale: 0 stops the battle, and the second key press puts it
    // back to 1.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(UI().pop_Pause));
    Back();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(UI().pop_Pause));

    // While a tutorial panel shows the key does nothing.
    BackKey::m_CanBack = false;
    Back();
    // The flag is static and belongs to no scene, so it is set back before the checks, which keeps
    // later tests from inheriting it.
    BackKey::m_CanBack = true;
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(UI().pop_Pause));
}

TEST_F(UiShell, BackKeyFromLevelFourLeavesTheBattleAlone) {
    Start(4);
    EXPECT_EQ(UI().levelTxt->text, "LEVEL 4");
    Fight();
    Back();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(UI().pop_Pause));
    EXPECT_TRUE(Game().gameStart);
}

TEST_F(UiShell, BackKeyClosesTheNewestPopupFirstThenRestoresTheMainScreen) {
    Start(4);
    Tap("Btn_InventPopup");
    WeaponManager& wm = *h->GetScene().Find<WeaponManager>();
    wm.NewWeapon(0, 0, 8);
    wm.NewWeapon(0, 0, 9);
    // Adding two like weapons to the merge brings up g_Claim over the inventory, which gives a
    // stack of two popups to close in turn.
    wm.Merge_Add(0, 0, 8);
    wm.Merge_Add(0, 0, 9);
    h->StepFrame();
    ASSERT_EQ(Stack(), (std::vector<std::string>{"pop_Inventory", "g_Claim"}));

    // A popup that was never pushed changes nothing.
    Keys().RemovePopup(UI().shopPopup.Get());
    EXPECT_EQ(Stack().size(), 2u);
    // The main screen's icon bar must stay hidden while popups remain open, whatever was asked to
    // be removed.
    EXPECT_FALSE(Shown(UI().go_IconBar));

    Back();
    EXPECT_FALSE(Shown(wm.g_Claim));
    EXPECT_TRUE(Shown(UI().invenPopup));
    EXPECT_EQ(Stack(), std::vector<std::string>{"pop_Inventory"});
    Back();
    EXPECT_FALSE(Shown(UI().invenPopup));
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Visible("Btn_Fight"));
    EXPECT_TRUE(Visible("levelTxt"));
    // With nothing left on the stack the key has no popup to close, and the main screen stays as
    // it is.
    Back();
    EXPECT_TRUE(Visible("Btn_Fight"));
}

TEST_F(UiShell, ANewNoticeReplacesTheOldAndRunsItsOwnTime) {
    Start();
    MessNotice::ShowNotice("NOT ENOUGH GOLD!!!");
    h->StepFrame();
    EXPECT_TRUE(Visible("g_Mess"));
    h->AdvanceGameTime(0.5);
    MessNotice::ShowNotice("NOT ENOUGH GEM!!!");
    engine::SceneObject* text = engine::UiFind(h->GetScene(), "txt_Mess");
    ASSERT_TRUE(text);
    // No frame is stepped after the second call, so this shows that the text changes within
    // ShowNotice itself.
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, "NOT ENOUGH GEM!!!");
    // By now the first notice is more than 1.35 s old and the second 0.85 s. At 0.95 s the second
    // is gone, so a notice lasts between those two times, counted from its own call.
    h->AdvanceGameTime(0.85);
    EXPECT_TRUE(Visible("g_Mess"));
    h->AdvanceGameTime(0.1);
    EXPECT_FALSE(Visible("g_Mess"));
}

TEST_F(UiShell, OneWaveLevelShowsNoWaveDots) {
    Start(1);
    Fight();
    // Both the layouts and the single dots are checked, while the versus bar must still appear.
    for (const auto& layout : UI().m_Waves)
        EXPECT_FALSE(Shown(layout));
    for (const auto& row : UI().m_WaveDots)
        for (const auto& dot : row.m_WaveDots)
            EXPECT_FALSE(Shown(dot));
    EXPECT_TRUE(Shown(UI().vsBar));
}

TEST_F(UiShell, PauseButtonOnlyFromLevelFour) {
    // Levels 3 and 4 lie on either side of the limit. The button is hidden at these levels before
    // the fight, so a level alone does not bring it up.
    for (int level : {1, 3, 4}) {
        SCOPED_TRACE(level);
        Start(level);
        EXPECT_FALSE(Visible("Btn_Pause"));
        Fight();
        EXPECT_EQ(Visible("Btn_Pause"), level >= 4);
        FreshSave();
    }
}

} // namespace
