// The special reward as a player meets it: the wall-clock counter behind its button, the offer after a
// won level with its draining ring, the three items the panel draws, and one video paying all three.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiQuery.h"
#include "game/ConfigAssets.h"
#include "game/DataManager.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "rewards/ButtonSpecialReward.h"
#include "rewards/SpecialReward.h"
#include "rewards/TimeRefillUnit.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

// Follows the reward from its clock to its payment. Counter tests build their own refill counter
// on separate keys and move a manual wall clock, watching its value, its events and what it leaves
// in the store. The remaining tests use the running scene: an offer shows the button and drains a
// ring by such a counter, the panel draws three items, and a watched video opens the way to claim
// them. The stored \"SpecialReward\" number decides whether a draw follows the rules of the first
// reward or of later ones, so tests set it to choose between them.
constexpr int kGold = SpecialRewardItem::kGoldId;

class SpecialRewardGame : public gamesupport::GameOnTempSave {
protected:
    void TearDown() override {
        RewardedVideo::SetPlayer({});
        GameOnTempSave::TearDown();
    }
    ButtonSpecialReward& Offer() { return *h->GetScene().Find<ButtonSpecialReward>(); }
    SpecialReward& Panel() { return *h->GetScene().Find<SpecialReward>(); }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    SpecialRewardItem& Item(int i) { return *Panel().items[static_cast<size_t>(i)]; }
    bool ButtonShown() { return Visible("btn_SR/btn"); }

    // Relaunches on the same save, so the counter is built from what the store holds now.
    void Relaunch() {
        // Flushed before the kill so that values a test has just written are still there for the
        // next launch. Unloading the configuration makes that launch load it again.
        h->Store().Flush(true);
        h->Kill();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
    }
    // Includes the highest class, so UnlockClasses(3) unlocks the four classes 0 to 3.
    void UnlockClasses(int highest) {
        for (int c = 0; c <= highest; ++c)
            Data().unitData->unitLvData[static_cast<size_t>(c)].presLv = 1;
    }
    // Id and level must both match, so the same item at another level is not counted.
    int Copies(int id, int level = 0) {
        WeaponManager* wm = h->GetScene().Find<WeaponManager>();
        int n = 0;
        for (int i = 0; i < wm->SlotCount(); ++i)
            if (wm->Slot(i)->GetId() == id && wm->Slot(i)->GetLevel() == level) ++n;
        return n;
    }
    static void VideosWatched() {
        // Rewards at once, inside the call, so the tap that starts a video has already had its
        // effect when it returns.
        RewardedVideo::SetPlayer([](const std::string&, std::function<void()> onRewarded) {
            onRewarded();
            return true;
        });
    }
};

// ---- the counter ------------------------------------------------------------------------------------

class RefillCounter : public SpecialRewardGame {
protected:
    void SetUp() override {
        SpecialRewardGame::SetUp();
        // Set before the game starts, so from here on wall time moves only when a test moves it,
        // and exact second counts can be expected.
        h->SetWallMode(engine::Harness::WallMode::Manual);
        Start();
        for (const char* name : {"Test_Unit", TimeRefillUnit::kUnitEvent, "Test_Full"}) {
            const std::string event = name;
            // The running number makes each key distinct, so the three registrations of this one
            // fixture do not stand for the same listener.
            EventManager::StartListening(event, engine::ListenerKey::Custom(this, ++listeners_),
                                         [this, event] { events.push_back(event); });
        }
    }
    // One unit per second, a maximum that can be chosen, and 0 as the starting value.
    TimeRefillUnit Make(int max = 5) {
        return TimeRefillUnit(1, max, 0, "Key_Test", "Test_Unit", "Test_Full");
    }
    // Gives a default time when the stored text cannot be read as one, so a comparison fails
    // instead of the test dereferencing nothing.
    engine::DateTime StoredTime() {
        auto t = engine::DateTime::ParseIso(h->Store().GetText("LastTimeAddKey_Test"));
        return t ? *t : engine::DateTime();
    }
    double SecondsSinceStart(const engine::DateTime& t) {
        return engine::DateTime::SecondsBetween(start_, t);
    }

    std::vector<std::string> events;
    // Taken while the fixture is being constructed, before SetUp stops the clock. Tests that
    // measure from it therefore set it again first.
    engine::DateTime start_ = engine::Now();

private:
    unsigned listeners_ = 0;
};

TEST_F(RefillCounter, CountsWholeSecondsCarriesTheFractionsAndStoresEveryUnitUntilFull) {
    start_ = engine::Now();
    TimeRefillUnit t = Make();
    int callbacks = 0;
    t.m_RefillCallback = [&] { ++callbacks; };
    // No time has passed yet, so this update must add nothing and send no events.
    t.Update();
    EXPECT_EQ(t.m_CurrentValue, 0);
    EXPECT_EQ(t.m_TimeToNextAdd, 1);
    EXPECT_TRUE(events.empty());

    h->AdvanceWall(2.6);
    t.Update();
    EXPECT_EQ(t.m_CurrentValue, 2);
    // Every unit sends its own pair, the counter's event first and the shared one second, even
    // when several are added in one update.
    EXPECT_EQ(events, (std::vector<std::string>{"Test_Unit", "UpdateAUnit", "Test_Unit", "UpdateAUnit"}));
    EXPECT_EQ(h->Store().GetInt("Key_Test"), 2);
    // The last change moved by whole steps, not to now: the 0.6 s left count towards the next unit.
    EXPECT_DOUBLE_EQ(SecondsSinceStart(StoredTime()), 2.0);
    // Only 0.4 s are left until the next unit, but the time shown is rounded up to whole seconds.
    EXPECT_EQ(t.m_TimeToNextAdd, 1);
    // With the 0.6 s carried over this makes 1.1 s, enough for one more unit. Without the carry,
    // half a second would add nothing.
    h->AdvanceWall(0.5);
    t.Update();
    EXPECT_EQ(t.m_CurrentValue, 3);

    events.clear();
    // A minute has passed, but there is room for only two more units. The rest is dropped, and the
    // last change stops at 5 s, when the fifth unit was due.
    h->AdvanceWall(60);
    t.Update();
    EXPECT_EQ(t.m_CurrentValue, 5);
    EXPECT_EQ(callbacks, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"Test_Unit", "UpdateAUnit", "Test_Unit", "UpdateAUnit",
                                                "Test_Full"}));
    EXPECT_EQ(t.m_TimeToNextAdd, 0);
    EXPECT_EQ(h->Store().GetInt("Key_Test"), 5);
    EXPECT_DOUBLE_EQ(SecondsSinceStart(StoredTime()), 5.0);
    events.clear();
    h->AdvanceWall(60);
    t.Update();
    EXPECT_TRUE(events.empty()) << "a full counter counts nothing more";

    // A new counter on the same keys goes on from what was stored; InitNew keeps the last change.
    TimeRefillUnit again = Make();
    EXPECT_EQ(again.m_CurrentValue, 5);
    // Resets the value but not the time of the last change, so time that has already passed still
    // counts towards the new round.
    again.InitNew();
    EXPECT_EQ(again.m_CurrentValue, 0);
    EXPECT_DOUBLE_EQ(SecondsSinceStart(again.m_LastTimeChange), 5.0);
}

TEST_F(RefillCounter, AClockSetBackCountsNothingAndTheNextUnitIsOneStepAway) {
    TimeRefillUnit t = Make();
    // One unit and a 0.2 s remainder.
    h->AdvanceWall(1.2);
    t.Update();
    ASSERT_EQ(t.m_CurrentValue, 1);
    events.clear();
    // The last change now lies an hour ahead. Were it kept, the counter would stand still until
    // the clock caught up, so it has to be moved to the present, which also drops the 0.2 s.
    h->SetWallBackwards(3600);
    t.Update();
    EXPECT_EQ(t.m_CurrentValue, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(t.m_TimeToNextAdd, 1);
    // Counting starts again from the moment the clock was found set back.
    h->AdvanceWall(1.0);
    t.Update();
    EXPECT_EQ(t.m_CurrentValue, 2);
}

TEST_F(RefillCounter, ADayAwayWithACounterThatStartsOverEndsAsASecondBySecondCountWould) {
    start_ = engine::Now();
    TimeRefillUnit t = Make(30);
    int fulls = 0;
    // The counter is restarted from inside its own full event, that is, while an update is still
    // running. That update must then go on with the time left over.
    EventManager::StartListening("Test_Full", engine::ListenerKey::Custom(&fulls, 1), [&] {
        ++fulls;
        t.InitNew();
    });
    // 86410.5 s is 2880 rounds of 30 units, then 10 more units and half a second, so the value
    // ends at 10 and the last change at 86410 s.
    h->AdvanceWall(86400 + 10.5);
    t.Update();
    // 2880 rounds of 30 and 10 units into the next; the rounds in between are not replayed one by one.
    EXPECT_EQ(t.m_CurrentValue, 10);
    EXPECT_DOUBLE_EQ(SecondsSinceStart(t.m_LastTimeChange), 86410.0);
    EXPECT_EQ(t.m_TimeToNextAdd, 1);
    // At least one full event must be sent to start the counter over, but a long absence may not
    // send all 2880.
    EXPECT_GE(fulls, 1);
    EXPECT_LE(fulls, 2);
}

TEST_F(RefillCounter, ADamagedStoredValueOrTimeIsRepairedWithAWarningNamingTheKey) {
    struct Case {
        const char* what;
        std::function<void(engine::KeyValueStore&)> damage;
        // What the counter must read after the repair: too large is cut to the maximum of 5, while
        // a negative or unreadable value becomes 0.
        int value;
        const char* key;
    };
    const Case cases[] = {
        {"value as text", [](engine::KeyValueStore& s) { s.SetText("Key_Test", "many"); }, 0, "Key_Test"},
        {"value above the maximum", [](engine::KeyValueStore& s) { s.SetInt("Key_Test", 99); }, 5,
         "Key_Test"},
        {"negative value", [](engine::KeyValueStore& s) { s.SetInt("Key_Test", -4); }, 0, "Key_Test"},
        {"time that is no time", [](engine::KeyValueStore& s) { s.SetText("LastTimeAddKey_Test", "soon"); },
         0, "LastTimeAddKey_Test"},
        {"time as a number", [](engine::KeyValueStore& s) { s.SetInt("LastTimeAddKey_Test", 7); }, 0,
         "LastTimeAddKey_Test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are removed so that the damage of one case does not carry over into the next.
        h->Store().DeleteKey("Key_Test");
        h->Store().DeleteKey("LastTimeAddKey_Test");
        c.damage(h->Store());
        // Cleared just before the counter is built, so a warning found below comes from this case.
        engine::Log::ClearLines();
        TimeRefillUnit t = Make();
        EXPECT_EQ(t.m_CurrentValue, c.value);
        bool warned = false;
        // The key is searched for with its quotation marks. Without them, a warning about
        // \"LastTimeAddKey_Test\" would also pass for one about \"Key_Test\", which is part of it.
        for (const auto& line : engine::Log::Lines())
            warned |= line.level == engine::LogLevel::Warning &&
                      line.text.find(std::string("\"") + c.key + "\"") != std::string::npos;
        EXPECT_TRUE(warned);
        // Repaired in the store too, and the counter counts on.
        EXPECT_TRUE(!h->Store().HasKey("Key_Test") ||
                    h->Store().TypeOf("Key_Test") == engine::StoreType::Int);
        if (h->Store().HasKey("LastTimeAddKey_Test")) {
            EXPECT_TRUE(engine::DateTime::ParseIso(h->Store().GetText("LastTimeAddKey_Test")));
        }
        h->AdvanceWall(1.0);
        t.Update();
        // The value that was cut to 5 is already full and stays there, while the others go from 0
        // to 1.
        EXPECT_EQ(t.m_CurrentValue, std::min(c.value + 1, 5));
    }
}

// ---- the offer --------------------------------------------------------------------------------------

TEST_F(SpecialRewardGame, AnOfferDrainsItsRingOverThirtySecondsAndThenHides) {
    Start(6);
    EXPECT_FALSE(ButtonShown());
    Offer().Skip();
    h->StepFrame();
    ASSERT_TRUE(ButtonShown());
    EXPECT_TRUE(Offer().active);
    // The ring moves in steps of a thirtieth, about 0.033, so the tolerance of 0.04 allows for
    // being one step off.
    EXPECT_NEAR(Offer().refill->FillAmount(), 1.0f, 0.04f);
    Seconds(15);
    EXPECT_NEAR(Offer().refill->FillAmount(), 0.5f, 0.04f);
    EXPECT_EQ(h->Store().GetInt("Key_SR"), Offer().time->m_CurrentValue);
    // 29 s in all, just short of the end. The next 1.5 s pass the thirtieth second.
    Seconds(14);
    EXPECT_TRUE(ButtonShown());
    Seconds(1.5);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(Offer().active);
    // Back at 0 and not left full, so the next offer can count from the start.
    EXPECT_EQ(Offer().time->m_CurrentValue, 0);
}

TEST_F(SpecialRewardGame, AnOfferWhoseCounterLastChangedMoreThanThirtySecondsAgoFillsAtOnceAndHides) {
    Start(6);
    // The last offer ran out a while ago: its counter is stored full, 100 s back.
    h->Store().SetInt("Key_SR", ButtonSpecialReward::MaxValue);
    // The counter reads its keys when it is built, so these values take effect only through the
    // relaunch that follows.
    h->Store().SetText("LastTimeAddKey_SR", engine::Now().AddSeconds(-100).ToIsoString());
    Relaunch();
    // The offer starts over from the old time of its last change. The 100 s since then exceed its
    // 30 s, so a single frame is enough to end it.
    Offer().Skip();
    EXPECT_TRUE(Offer().active);
    h->StepFrame();
    EXPECT_FALSE(Offer().active);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(SpecialRewardGame, OnlyAWinFromStoredLevelFiveOnOffersTheButton) {
    // Levels whose won level has no free chest in the way.
    for (int level : {4, 6}) {
        SCOPED_TRACE(level);
        Start(level);
        h->GetScene().Find<UIManager>()->SetUIGameStop(std::to_string(level), 1, "0", false);
        // Gives the win popup time to come up before its close button is tapped, and closing it is
        // what brings the offer.
        Seconds(1.8);
        Tap("btn_CloseWinPopup");
        Seconds(0.5);
        EXPECT_EQ(ButtonShown(), level >= 5);
        FreshSave();
    }
}

// ---- the items --------------------------------------------------------------------------------------

TEST_F(SpecialRewardGame, TheFirstRewardHoldsExactlyOneHeroOfTheUnlockedClassesLaterOnesOneToThree) {
    Start(12);
    UnlockClasses(3);
    std::set<int> firstHeroes;
    for (int i = 0; i < 60; ++i) {
        // Set back to 0 in each round so that every draw counts as the first reward. The draw
        // itself raises it to 1.
        h->Store().SetInt("SpecialReward", 0);
        Panel().InitReward();
        EXPECT_EQ(h->Store().GetInt("SpecialReward"), 1);
        EXPECT_EQ(Item(0).amount, 1);
        EXPECT_GE(Item(0).id, 4);
        // Four classes are unlocked, yet the draw is R(0, 3), which excludes its upper end, so the
        // ids are 4, 5 and 6 and never 7.
        EXPECT_LT(Item(0).id, 4 + 3) << "4 + R(0, 3)";
        firstHeroes.insert(Item(0).id);
    }
    // With three equally likely ids, the chance that 60 draws miss one of them is far below one in
    // a billion.
    EXPECT_EQ(firstHeroes.size(), 3u);
    std::set<int> copies;
    // The number stays at 1 after the loop above, so these draws follow the rules for later
    // rewards, where the amount varies.
    for (int i = 0; i < 60; ++i) {
        Panel().InitReward();
        EXPECT_GE(Item(0).id, 4);
        EXPECT_LT(Item(0).id, 4 + 3) << "R(0, GetMaxID()) stays below b - 1 = 3 at level 12";
        copies.insert(Item(0).amount);
    }
    EXPECT_EQ(copies, (std::set<int>{1, 2, 3}));
}

TEST_F(SpecialRewardGame, AtLevelTwelveTheGoldItemIs7200) {
    Start(12);
    Panel().InitReward();
    EXPECT_EQ(Item(2).id, kGold);
    EXPECT_EQ(Item(2).level, 0);
    // 600 gold per level: 12 * 600 = 7200.
    EXPECT_EQ(Item(2).amount, 7200);
}

// Below level 5 a later reward's hero is always id 4, and no draw for the second item can give another:
// the second item is a weapon or, where the draws would find no other id, the level's gold.
TEST_F(SpecialRewardGame, BelowLevelFiveTheSecondItemFallsBackToGoldInsteadOfDrawingForEver) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        Start(level);
        // Any first reward is marked as already given, so the draws below use the rules for later
        // ones.
        h->Store().SetInt("SpecialReward", 1);
        int gold = 0, weapons = 0;
        for (int i = 0; i < 80; ++i) {
            Panel().InitReward();
            ASSERT_EQ(Item(0).id, 4);
            if (Item(1).id == kGold) {
                ++gold;
                // The fallback pays by the same rule as the gold item, so level 3 gives 1800.
                EXPECT_EQ(Item(1).amount, level * 600);
            } else {
                ++weapons;
                EXPECT_LT(Item(1).id, 4);
            }
        }
        // Both outcomes have to occur within the 80 draws. Gold alone would mean that weapons are
        // never drawn, and weapons alone that the fallback went untested.
        EXPECT_GT(gold, 0);
        EXPECT_GT(weapons, 0);
        FreshSave();
    }
}

TEST_F(SpecialRewardGame, WhenAnotherIdCanBeDrawnTheSecondItemIsNeverTheFallback) {
    struct Case {
        int level;
        bool firstReward; // hero 5 from the unlocked classes at levels 3-4, any hero from level 5
    };
    for (Case c : {Case{3, true}, Case{4, true}, Case{5, false}, Case{20, false}}) {
        SCOPED_TRACE(c.level);
        Start(c.level);
        // Three unlocked classes make the first reward's hero 4 + R(0, 2), so 4 or 5.
        UnlockClasses(2);
        std::set<int> second;
        for (int i = 0; i < 300; ++i) {
            if (c.firstReward) h->Store().SetInt("SpecialReward", 0);
            Panel().InitReward();
            // Only draws with hero 5 leave another hero, 4, for the second item. Those with hero 4
            // can rightly end in gold and are skipped.
            if (c.firstReward && Item(0).id != 5) continue;
            EXPECT_NE(Item(1).id, kGold);
            second.insert(Item(1).id);
        }
        EXPECT_FALSE(second.empty());
        if (c.firstReward) {
            EXPECT_TRUE(second.count(4)) << "hero 4 is the other hero there";
        }
        FreshSave();
    }
}

// ---- claiming ---------------------------------------------------------------------------------------

TEST_F(SpecialRewardGame, OneVideoPaysAllThreeItemsAndTheOfferEnds) {
    Start(6);
    VideosWatched();
    Offer().Skip();
    h->StepFrame();
    Tap("btn_SR/btn");
    Seconds(0.3);
    ASSERT_TRUE(Visible("specialRewardPopup"));
    EXPECT_TRUE(Visible("btnAds"));
    EXPECT_FALSE(Visible("specialRewardPopup/btn_Claim"));
    // Noted before the claim, so the checks do not depend on what the panel holds afterwards.
    const int hero = Item(0).id, heroCopies = Item(0).amount;
    const int second = Item(1).id, secondCopies = Item(1).amount;
    // Gold is no inventory item, so it has no copies to count.
    const int heroBefore = Copies(hero), secondBefore = second == kGold ? 0 : Copies(second);
    const int goldBefore = Data().GetGold();

    Tap("btnAds");
    EXPECT_FALSE(Visible("btnAds"));
    ASSERT_TRUE(Visible("specialRewardPopup/btn_Claim"));
    Tap("specialRewardPopup/btn_Claim");
    // At level 6 a gold item is worth 6 * 600 = 3600, and a second item that fell back to gold
    // would pay the same again.
    const int goldPaid = 3600 + (second == kGold ? 3600 : 0);
    EXPECT_EQ(Data().GetGold(), goldBefore + goldPaid);
    EXPECT_EQ(UIManager::Instance()->txt_GoldInShop[0]->text, std::to_string(goldBefore + goldPaid));
    // When both items are the same hero, their copies land in one count and have to be added
    // together.
    if (second == hero) {
        EXPECT_EQ(Copies(hero), heroBefore + heroCopies + secondCopies);
    } else {
        EXPECT_EQ(Copies(hero), heroBefore + heroCopies);
        if (second != kGold) {
            EXPECT_EQ(Copies(second), secondBefore + secondCopies);
        }
    }
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(Offer().active);
    // The panel closes with its animation and is gone 0.3 s later.
    EXPECT_TRUE(h->GetScene().Find<SpecialReward>()->panel->ActiveSelf());
    Seconds(0.35);
    EXPECT_FALSE(Visible("specialRewardPopup"));
}

TEST_F(SpecialRewardGame, WithoutAVideoTheOfferSaysSoAndClosingPaysNothing) {
    Start(6);
    Offer().Skip();
    h->StepFrame();
    Tap("btn_SR/btn");
    Seconds(0.3);
    const int gold = Data().GetGold();
    // No player is set in this test, so the tap must end in a notice and leave the claim button
    // hidden.
    Tap("btnAds");
    EXPECT_EQ(MessNotice::LastNotice(), "VIDEO UNAVAILABLE");
    EXPECT_FALSE(Visible("specialRewardPopup/btn_Claim"));
    Tap("btn_Skip");
    Seconds(0.35);
    EXPECT_FALSE(Visible("specialRewardPopup"));
    EXPECT_EQ(Data().GetGold(), gold);
    // Only a paid claim or the end of the 30 s ends the offer, so the player can open the panel
    // again.
    EXPECT_TRUE(ButtonShown()) << "closing the panel leaves the offer running";
}

} // namespace
