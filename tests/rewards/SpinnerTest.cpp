// The spin wheels as a player meets them: the prizes the main wheel shows at a level and their refresh,
// what a spin pays with and without the bonus video, the gem price, the win wheel that turns by itself,
// a wheel that always comes to rest on the slot it drew, and a gem spin's prize kept across a kill or
// a quit before its claim.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "rewards/Spinner.h"
#include "rewards/Treasure.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

constexpr int kHero = WeaponManager::MIN_ID_CHARACTER;

// The draw of the slot table that lands on slot k: the start of k's share of the weights.
int DrawFor(int k) {
    int start = 0;
    for (int i = 0; i < k; ++i)
        start += Spinner::kSlotWeights[static_cast<size_t>(i)];
    return start;
}

// Signed degrees from b to a, in (-180, 180].
float AngleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class SpinWheel : public gamesupport::GameOnTempSave {
protected:
    void TearDown() override {
        RewardedVideo::SetPlayer({});
        GameOnTempSave::TearDown();
    }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    UIManager& UI() { return *h->GetScene().Find<UIManager>(); }
    Spinner& Wheel(Spinner::TypeSpin type) {
        for (Spinner* s : h->GetScene().FindAll<Spinner>())
            if (s->type == type) return *s;
        ADD_FAILURE() << "no wheel of that type";
        return *h->GetScene().FindAll<Spinner>().front();
    }
    Spinner& Main() { return Wheel(Spinner::TypeSpin::Popup); }
    Spinner& Win() { return Wheel(Spinner::TypeSpin::Win); }

    void OpenMainWheel(int level) {
        Start(level);
        Tap("Btn_SpinMain");
        // The popup's opening pop.
        Seconds(0.3);
        ASSERT_TRUE(Visible("btn_BuySpinGem"));
    }
    // Spins onto slot k and waits until the claim panel offers the prize.
    void SpinOnto(Spinner& s, int k) {
        engine::Random::Global().ForceNextInts({DrawFor(k)});
        s.ButtonSpin();
        ASSERT_TRUE(s.spin);
        ASSERT_TRUE(h->RunUntil([&] { return !s.spin; }, 30.0)) << "the wheel never stopped";
        h->StepFrame();
        ASSERT_TRUE(s.Claiming());
    }
    std::vector<int> Amounts(Spinner& s) {
        std::vector<int> out;
        for (auto& item : s.spinItems)
            out.push_back(item->ShownAmount());
        return out;
    }
    std::vector<int> GoldSlots(Spinner& s) {
        std::vector<int> a = Amounts(s);
        return {a[0], a[2], a[4], a[6]};
    }
    int Items(int id) {
        WeaponManager* wm = h->GetScene().Find<WeaponManager>();
        int n = 0;
        for (int i = 0; i < wm->SlotCount(); ++i) {
            WeaponInventory* slot = wm->Slot(i);
            if (slot && slot->GetId() == id && slot->GetLevel() == 0) ++n;
        }
        return n;
    }
    // Every video is watched to the end at once; the kinds asked for are kept.
    void VideosWatched() {
        RewardedVideo::SetPlayer([this](const std::string& kind, std::function<void()> onRewarded) {
            videoKinds.push_back(kind);
            onRewarded();
            return true;
        });
    }
    std::vector<std::string> videoKinds;

    enum class End { Kill, Quit };
    // The game ends as a player's would (a kill keeps only what was committed) and starts again.
    void Restart(End end) {
        if (end == End::Kill)
            h->Kill();
        else
            h->Quit();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
    }
    // A gem spin onto slot k, paid in one frame.
    void BuyGemSpinOnto(int k) {
        engine::Random::Global().ForceNextInts({DrawFor(k)});
        Main().BuySpinGem();
        ASSERT_TRUE(Main().spin);
        h->StepFrame();
    }
    // What the player owns that a prize can add to; `id` the item id of a hero or weapon prize.
    struct Owned {
        int gold, gem, epicBoxes, items;
        bool operator==(const Owned&) const = default;
    };
    Owned Holdings(int id) {
        return {Data().GetGold(), Data().GetGem(), Treasure::Instance()->NumberEpicBox(), Items(id)};
    }
    bool WarnedAbout(const std::string& key) {
        for (const auto& line : engine::Log::Lines())
            if (line.level == engine::LogLevel::Warning &&
                line.text.find("\"" + key + "\"") != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SpinWheel, GoldSlotsFollowTheStoredLevelWhenOpenedAndAfterEveryClaim) {
    OpenMainWheel(3);
    EXPECT_EQ(GoldSlots(Main()), (std::vector<int>{600, 1200, 1800, 2400}));
    EXPECT_EQ(Amounts(Main())[3], 50);
    // The hero, weapon and box slots show no amount.
    for (int k : {1, 5, 7})
        EXPECT_FALSE(Main().spinItems[static_cast<size_t>(k)]->g_NumberGold->ActiveSelf()) << k;
    EXPECT_TRUE(Main().spinItems[1]->HeroMarkerShown());

    Tap("btn_CloseSpinMainScenePopup");
    Data().SetGameLevel(4);
    Seconds(0.5);
    Tap("Btn_SpinMain");
    EXPECT_EQ(GoldSlots(Main()), (std::vector<int>{800, 1600, 2400, 3200}));

    // A level change with the popup open shows at the next claim.
    Data().SetGameLevel(5);
    EXPECT_EQ(GoldSlots(Main()), (std::vector<int>{800, 1600, 2400, 3200}));
    SpinOnto(Main(), 0);
    Tap("btn_ButtonClaim");
    EXPECT_EQ(GoldSlots(Main()), (std::vector<int>{1000, 2000, 3000, 4000}));
}

// Each prize with and without the bonus video, as the claim pays it at level 3.
TEST_F(SpinWheel, EveryPrizePaysWhatTheClaimPanelShowsWithAndWithoutTheBonus) {
    struct Case {
        int slot;
        bool bonus;
        int gold, gem, heroes, weapons, epicBoxes;
    };
    const Case cases[] = {
        {0, false, 600, 0, 0, 0, 0}, {2, true, 3600, 0, 0, 0, 0}, {6, true, 7200, 0, 0, 0, 0},
        {3, false, 0, 50, 0, 0, 0},  {3, true, 0, 100, 0, 0, 0},  {1, false, 0, 0, 1, 0, 0},
        {1, true, 0, 0, 2, 0, 0},    {5, true, 0, 0, 0, 2, 0},    {7, false, 0, 0, 0, 0, 1},
        {7, true, 0, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + (c.bonus ? " with the bonus" : ""));
        OpenMainWheel(3);
        VideosWatched();
        Spinner& s = Main();
        const int number = s.spinItems[static_cast<size_t>(c.slot)]->number;
        SpinOnto(s, c.slot);
        EXPECT_EQ(static_cast<int>(s.targetItem->type), c.slot);
        const bool goldSlot = c.slot % 2 == 0;
        EXPECT_TRUE(Visible(goldSlot ? "buttons_Claim_2" : "buttons_Claim_1"));
        if (c.bonus) {
            Tap("btn_ButtonAdsx2");
            EXPECT_EQ(videoKinds.back(), "spinMainBonus");
            EXPECT_TRUE(Visible("buttons_Claim_0"));
        }
        EXPECT_EQ(Visible("x2"), c.bonus && (c.heroes + c.weapons + c.epicBoxes) > 0);
        const int shown = s.targetItem->ShownAmount();
        const int gold = Data().GetGold(), gem = Data().GetGem();
        const int boxes = Treasure::Instance()->NumberEpicBox();
        const int heroes = c.heroes ? Items(number) : 0;
        const int weapons = c.weapons ? Items(number) : 0;
        Tap("btn_ButtonClaim");

        EXPECT_EQ(Data().GetGold() - gold, c.gold);
        EXPECT_EQ(Data().GetGem() - gem, c.gem);
        if (c.gold || c.gem) {
            EXPECT_EQ(shown, c.gold + c.gem) << "the amount shown is the amount paid";
        }
        if (c.heroes) {
            EXPECT_EQ(Items(number) - heroes, c.heroes) << "hero id " << number;
        }
        if (c.weapons) {
            EXPECT_EQ(Items(number) - weapons, c.weapons) << "weapon id " << number;
        }
        EXPECT_EQ(Treasure::Instance()->NumberEpicBox() - boxes, c.epicBoxes);
        EXPECT_FALSE(Visible("spinClaim"));
        EXPECT_FALSE(Visible("x2"));
        EXPECT_TRUE(Visible("btn_BuySpinGem"));
        FreshSave();
    }
}

TEST_F(SpinWheel, ABonusAndAClaimArePaidOncePerSpin) {
    OpenMainWheel(3);
    Spinner& s = Main();
    SpinOnto(s, 2);
    s.ButtonAdsx2Done();
    s.ButtonAdsx2Done();
    EXPECT_EQ(s.targetItem->ShownAmount(), 3600);
    const int gold = Data().GetGold();
    s.ButtonClaim();
    s.ButtonClaim();
    EXPECT_EQ(Data().GetGold() - gold, 3600);
    EXPECT_EQ(UI().txt_GoldInShop.front()->text, std::to_string(Data().GetGold()));
}

TEST_F(SpinWheel, FortyNineGemsRefuseThePaidSpinAndFiftyLeaveNone) {
    OpenMainWheel(3);
    Data().SetGem(49);
    Tap("btn_BuySpinGem");
    EXPECT_EQ(MessNotice::LastNotice(), "NOT ENOUGH GEM!!!");
    EXPECT_EQ(Data().GetGem(), 49);
    EXPECT_FALSE(Main().spin);

    Data().SetGem(50);
    Tap("btn_BuySpinGem");
    EXPECT_EQ(Data().GetGem(), 0);
    EXPECT_TRUE(Main().spin);
    EXPECT_EQ(h->GetScene().FindObject("spin_GemCounter_value")->GetComponent<engine::Text>()->text, "0");
    // The controls stay away until the wheel stops: no second spin can be bought meanwhile.
    EXPECT_FALSE(Visible("btn_BuySpinGem"));
    Data().SetGem(500);
    Main().BuySpinGem();
    EXPECT_EQ(Data().GetGem(), 500);
}

TEST_F(SpinWheel, AWheelClosedWhileTurningGoesOnWhenOpenedAgainWithItsPrize) {
    OpenMainWheel(3);
    Spinner& s = Main();
    engine::Random::Global().ForceNextInts({DrawFor(4)});
    s.ButtonSpin();
    Seconds(0.5);
    UI().CloseSpinMainScenePopup();
    Seconds(0.5);
    Tap("Btn_SpinMain");
    EXPECT_TRUE(s.spin);
    EXPECT_FALSE(Visible("btn_BuySpinGem"));
    ASSERT_TRUE(h->RunUntil([&] { return !s.spin; }, 30.0));
    h->StepFrame();
    EXPECT_EQ(s.targetItem->type, TypeItemSpin::Gold6);
    EXPECT_TRUE(Visible("spinClaim"));
    // The claim panel covers the wheel's controls.
    EXPECT_NE(h->Tap("btn_BuySpinGem"), std::nullopt);
}

TEST_F(SpinWheel, VideoControlsShowOnlyWhenAVideoCanPlayAndSpinTheWheel) {
    OpenMainWheel(3);
    EXPECT_FALSE(Visible("btn_SpinByVideo"));
    VideosWatched();
    h->StepFrame();
    ASSERT_TRUE(Visible("btn_SpinByVideo"));
    Tap("btn_SpinByVideo");
    EXPECT_EQ(videoKinds, (std::vector<std::string>{"spinMain"}));
    EXPECT_TRUE(Main().spin);

    // A player without a video to give: the notice, and the wheel stays still.
    ASSERT_TRUE(h->RunUntil([&] { return Main().Claiming(); }, 30.0));
    Tap("btn_ButtonClaim");
    RewardedVideo::SetPlayer([](const std::string&, std::function<void()>) { return false; });
    Tap("btn_SpinByVideo");
    EXPECT_EQ(MessNotice::LastNotice(), "VIDEO UNAVAILABLE");
    EXPECT_FALSE(Main().spin);
}

TEST_F(SpinWheel, TheWinWheelTurnsByItselfFromTheWinPopupAndReturnsToIt) {
    Start(4);
    UI().m_WonLevel = 3;
    UI().SetUIGameStop("4", 1, "0", false);
    Seconds(1.7);
    ASSERT_TRUE(Visible("btn_OpenSpinWin"));
    Tap("btn_OpenSpinWin");
    EXPECT_TRUE(Visible("go_SpinWin"));
    EXPECT_FALSE(Visible("btn_CloseSpinWinPopup"));
    Spinner& s = Win();
    // Opening took one frame; the wheel waits 1.7 s of game time from it with nothing pressed.
    Seconds(1.6);
    EXPECT_FALSE(s.spin);
    Seconds(0.15);
    EXPECT_TRUE(s.spin);
    ASSERT_TRUE(h->RunUntil([&] { return s.Claiming(); }, 30.0));
    h->StepFrame();
    const int gold = Data().GetGold();
    const bool goldPrize = IsGoldPrize(s.targetItem->type);
    const int number = s.targetItem->number;
    Tap("btn_ButtonClaim");
    if (goldPrize) {
        EXPECT_EQ(Data().GetGold() - gold, number);
    }
    Tap("btn_CloseSpinWinPopup");
    Seconds(0.3);
    EXPECT_FALSE(Visible("go_SpinWin"));
    EXPECT_TRUE(Visible("go_WinPopup"));
    // One free spin per win.
    EXPECT_FALSE(Visible("btn_OpenSpinWin"));
}

TEST_F(SpinWheel, TheFreeSpinIsOfferedFromTheThirdWonLevelOn) {
    Start(3);
    UI().m_WonLevel = 2;
    UI().SetUIGameStop("3", 1, "0", false);
    Seconds(1.7);
    EXPECT_FALSE(Visible("btn_OpenSpinWin"));
    UI().CloseWinPopup();
    UI().m_WonLevel = 3;
    UI().SetUIGameStop("4", 1, "0", false);
    Seconds(0.5);
    EXPECT_TRUE(Visible("btn_OpenSpinWin"));
    EXPECT_NE(h->Tap("btn_OpenSpinWin"), std::nullopt) << "locked with the other win buttons";
}

TEST_F(SpinWheel, TheWheelComesToRestWithThePointerOnTheDrawnSlot) {
    OpenMainWheel(3);
    Spinner& s = Main();
    for (int k = 0; k < Spinner::kSlots; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        engine::Random::Global().ForceNextInts({DrawFor(k)});
        const float before = s.WheelAngle();
        s.ButtonSpin();
        EXPECT_EQ(s.itemTarget, k);
        // The prize is fixed before the wheel moves.
        EXPECT_EQ(static_cast<int>(s.targetItem->type), k);
        h->StepPhysicsOnly(1);
        EXPECT_NEAR(AngleBetween(s.WheelAngle(), before), -700.0f / 30.0f, 0.01f);
        int steps = 1;
        while (s.spin && steps < 1000) {
            h->StepPhysicsOnly(1);
            ++steps;
        }
        ASSERT_FALSE(s.spin);
        const float off = AngleBetween(s.WheelAngle(), s.initRotateZ - 45.0f * static_cast<float>(k));
        EXPECT_GT(off, 0.0f) << "short of the target, on the side it came from";
        EXPECT_LT(off, 22.5f) << "within the slot's 45 degrees";
        h->StepFrame();
        s.ButtonClaim();
    }
}

// A gem spin whose game ends before the claim, in the spin or with the claim panel showing (the bonus
// video watched or not), pays the base prize at the next start, once, and gives no gems back.
TEST_F(SpinWheel, AGemSpinCutShortPaysItsBasePrizeOnceAtTheNextStart) {
    struct Case {
        int slot;
        End end;
        bool panelShown, bonus;
        int gold, gem, epicBoxes, items;
    };
    const Case cases[] = {
        {0, End::Kill, false, false, 600, 0, 0, 0},  {6, End::Quit, false, false, 2400, 0, 0, 0},
        {2, End::Kill, true, true, 1200, 0, 0, 0},   {3, End::Quit, true, true, 0, 50, 0, 0},
        {1, End::Kill, true, false, 0, 0, 0, 1},     {5, End::Quit, false, false, 0, 0, 0, 1},
        {7, End::Kill, true, true, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + (c.end == End::Kill ? ", killed" : ", quit") +
                     (c.panelShown ? " on the claim panel" : " in the spin") +
                     (c.bonus ? " after the bonus" : ""));
        OpenMainWheel(3);
        VideosWatched();
        Data().SetGem(Spinner::kSpinGemPrice);
        const int id = Main().spinItems[static_cast<size_t>(c.slot)]->number;
        const Owned before = Holdings(id);
        BuyGemSpinOnto(c.slot);
        if (c.panelShown) {
            ASSERT_TRUE(h->RunUntil([&] { return Main().Claiming(); }, 30.0));
            if (c.bonus) Tap("btn_ButtonAdsx2");
        } else {
            Seconds(1.0);
            ASSERT_TRUE(Main().spin);
        }
        MessNotice::Reset();
        Restart(c.end);

        const Owned paid = Holdings(id);
        EXPECT_EQ(paid.gold - before.gold, c.gold);
        EXPECT_EQ(paid.gem - before.gem, c.gem - Spinner::kSpinGemPrice) << "the price stays paid";
        EXPECT_EQ(paid.epicBoxes - before.epicBoxes, c.epicBoxes);
        EXPECT_EQ(paid.items - before.items, c.items) << "item id " << id;
        EXPECT_EQ(MessNotice::LastNotice(), Spinner::kPendingPrizePaid);
        EXPECT_FALSE(h->Store().HasKey(DataKey::SpinGemPending));
        EXPECT_EQ(UI().txt_GoldInShop.front()->text, std::to_string(paid.gold));

        Restart(End::Kill);
        EXPECT_EQ(Holdings(id), paid) << "paid once";
        FreshSave();
    }
}

// The payment and the prize owed are one commit: a kill before the payment's frame ends keeps the
// gems and owes nothing.
TEST_F(SpinWheel, AKillBeforeTheGemSpinsCommitKeepsTheGemsAndOwesNothing) {
    OpenMainWheel(3);
    Data().SetGem(80);
    h->StepFrame();
    const Owned before = Holdings(kHero);
    engine::Random::Global().ForceNextInts({DrawFor(0)});
    Main().BuySpinGem();
    EXPECT_EQ(h->Store().GetText(DataKey::SpinGemPending), Spinner::PendingText(TypeItemSpin::Gold2, 600));
    Restart(End::Kill);
    EXPECT_EQ(Holdings(kHero), before);
    EXPECT_FALSE(h->Store().HasKey(DataKey::SpinGemPending));
}

// The claim pays the spin once, the bonus included, and clears what is owed in the same commit; free
// and video spins owe nothing.
TEST_F(SpinWheel, AClaimedGemSpinLeavesNothingOwedForTheNextStart) {
    struct Case {
        int slot;
        bool bonus;
        int gold;
    };
    for (const Case c : {Case{0, false, 600}, Case{4, true, 5400}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + (c.bonus ? " with the bonus" : ""));
        OpenMainWheel(3);
        VideosWatched();
        Data().SetGem(Spinner::kSpinGemPrice);
        const int gold = Data().GetGold();
        BuyGemSpinOnto(c.slot);
        EXPECT_EQ(h->Store().GetText(DataKey::SpinGemPending),
                  Spinner::PendingText(static_cast<TypeItemSpin>(c.slot), c.gold / (c.bonus ? 3 : 1)));
        ASSERT_TRUE(h->RunUntil([&] { return Main().Claiming(); }, 30.0));
        if (c.bonus) Tap("btn_ButtonAdsx2");
        Tap("btn_ButtonClaim");
        EXPECT_EQ(Data().GetGold() - gold, c.gold);
        EXPECT_FALSE(h->Store().HasKey(DataKey::SpinGemPending));
        const Owned claimed = Holdings(kHero);
        MessNotice::Reset();
        Restart(End::Kill);
        EXPECT_EQ(Holdings(kHero), claimed);
        EXPECT_EQ(MessNotice::LastNotice(), "");
        FreshSave();
    }

    OpenMainWheel(3);
    VideosWatched();
    Tap("btn_SpinByVideo");
    ASSERT_TRUE(Main().spin);
    EXPECT_FALSE(h->Store().HasKey(DataKey::SpinGemPending));
    ASSERT_TRUE(h->RunUntil([&] { return Main().Claiming(); }, 30.0));
    Tap("btn_ButtonClaim");
    EXPECT_FALSE(h->Store().HasKey(DataKey::SpinGemPending));
}

// A value that names no prize a spin could draw: a warning naming the key, the key cleared, no prize,
// and the spin's gems given back once.
TEST_F(SpinWheel, ADamagedPendingPrizeIsReportedClearedAndItsGemsReturned) {
    const std::pair<const char*, std::function<void(engine::KeyValueStore&)>> cases[] = {
        {"words", [](engine::KeyValueStore& s) { s.SetText(DataKey::SpinGemPending, "gold please"); }},
        {"no number", [](engine::KeyValueStore& s) { s.SetText(DataKey::SpinGemPending, "0,"); }},
        {"no such slot", [](engine::KeyValueStore& s) { s.SetText(DataKey::SpinGemPending, "8,600"); }},
        {"no gold", [](engine::KeyValueStore& s) { s.SetText(DataKey::SpinGemPending, "2,-600"); }},
        {"a weapon as the hero", [](engine::KeyValueStore& s) { s.SetText(DataKey::SpinGemPending, "1,2"); }},
        {"a hero as the weapon", [](engine::KeyValueStore& s) { s.SetText(DataKey::SpinGemPending, "5,6"); }},
        {"two boxes", [](engine::KeyValueStore& s) { s.SetText(DataKey::SpinGemPending, "7,2"); }},
        {"a number", [](engine::KeyValueStore& s) { s.SetInt(DataKey::SpinGemPending, 600); }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        Start(3);
        Data().SetGem(10);
        h->StepFrame();
        const Owned before = Holdings(kHero);
        damage(h->Store());
        h->Store().Flush(true);
        engine::Log::ClearLines();
        MessNotice::Reset();
        Restart(End::Kill);
        EXPECT_TRUE(WarnedAbout(DataKey::SpinGemPending));
        EXPECT_FALSE(h->Store().HasKey(DataKey::SpinGemPending));
        EXPECT_EQ(MessNotice::LastNotice(), Spinner::kPendingPriceReturned);
        const Owned after = Holdings(kHero);
        EXPECT_EQ(after,
                  (Owned{before.gold, before.gem + Spinner::kSpinGemPrice, before.epicBoxes, before.items}));
        Restart(End::Quit);
        EXPECT_EQ(Holdings(kHero), after) << "returned once";
        FreshSave();
    }
}

} // namespace
