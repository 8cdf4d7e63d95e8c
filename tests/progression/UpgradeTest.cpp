// Hero upgrades as a player meets them on the upgrade screen: the stat and price formulas, holding the
// upgrade control, claiming a class for gold or videos, and prestige for gems.
#include <gtest/gtest.h>

#include <string>

#include "battle/AbilityConfig.h"
#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitClass.h"
#include "battle/UnitInformation.h"
#include "battle/UnitManager.h"
#include "engine/platform/NumberText.h"
#include "engine/ui/UiQuery.h"
#include "game/DataManager.h"
#include "game/UnitGeneralInfor.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "levels/PoolManager.h"
#include "progression/UpgradeButtons.h"
#include "progression/UpgradeInfor.h"
#include "progression/UpgradeManager.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"

namespace {

// Checks upgrade arithmetic through static formula functions, then the same rules through the
// popup of a running game. The scene tests write a class's saved record and the gold or gems
// directly, reopen the popup so that its cards are looked at afresh, and tap controls by name.
// Card n belongs to class n, so one index reaches the record, the page and the controls alike.
// Results are read back from the record, the currency, the card's state and its texts.
constexpr int kBoy = 0;
constexpr int kBrusker = 1;

class Upgrade : public gamesupport::GameOnTempSave {
protected:
    // The video player is set through a static function and outlives the scene, so it is emptied
    // here to keep one test's player from reaching the next.
    void TearDown() override {
        RewardedVideo::SetPlayer({});
        GameOnTempSave::TearDown();
    }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    UpgradeInfor& Page(int c) { return *h->GetScene().Find<UpgradeManager>()->Page(c); }
    // Returns a reference into the live save data, so tests can set a prestige or level in place.
    UnitLevelData& Record(int c) { return Data().unitData->unitLvData[static_cast<size_t>(c)]; }
    static const UnitInformation& Info(int c) { return UnitInformation::Of(static_cast<UnitClass>(c)); }
    void SetGold(int g) { Data().SetGold(g); }
    // The game at level 1 with the upgrade popup open.
    void OpenUpgrades() {
        Start();
        Tap("Btn_UpgradePopup");
    }
    void Reopen() {
        Tap("btn_CloseUpgradePopup2");
        Tap("Btn_UpgradePopup");
    }
    // A name that finds no object counts as not interactable.
    bool Interactable(const std::string& name) {
        engine::SceneObject* o = engine::UiFind(h->GetScene(), name);
        return o && engine::UiIsInteractable(*o);
    }
    // Gives a visible marker instead of dereferencing null when the object or its text component
    // is missing, so a failed comparison shows what went wrong.
    std::string TextOf(const std::string& name) {
        engine::SceneObject* o = engine::UiFind(h->GetScene(), name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Counts only copies at item level 0, the level at which a claimed hero arrives. Merged or
    // higher copies of the same id are left out.
    int HeroesInInventory(int id) {
        WeaponManager* wm = h->GetScene().Find<WeaponManager>();
        int n = 0;
        for (int i = 0; i < wm->SlotCount(); ++i)
            if (wm->Slot(i)->GetId() == id && wm->Slot(i)->GetLevel() == 0) ++n;
        return n;
    }
    // The price with no cost talent, taken from the same formula the game uses, so the tests
    // follow the configured prices instead of fixed numbers.
    int Price(int c, int p, int l) {
        return UpgradeInfor::UpgradePriceInfor(Info(c), *Data().unitConfigInfor, p, l, 0.0f);
    }
    // Every video is watched to the end at once.
    static void VideosWatched() {
        // The reward callback runs before the player returns, so a tap on a video button can be
        // checked at once without waiting.
        RewardedVideo::SetPlayer([](const std::string&, std::function<void()> onRewarded) {
            onRewarded();
            return true;
        });
    }
};

// Levels run on across prestiges without a gap or a repeat. With a cap of 20, prestige 1 reaches
// its last level after 19 increments, and prestige 2 level 1 stands at 20 increments above the
// base, the same as an imagined level 21 of prestige 1.
TEST(UpgradeFormula, ALevelPastThePrestigeIsTheFirstLevelOfTheNext) {
    for (int c = 0; c < 8; ++c) {
        const UnitInformation& u = UnitInformation::Of(static_cast<UnitClass>(c));
        const int m = u.maxPresLv;
        SCOPED_TRACE(c);
        EXPECT_FLOAT_EQ(UpgradeInfor::DmgInfor(u, 1, m + 1), UpgradeInfor::DmgInfor(u, 2, 1));
        EXPECT_FLOAT_EQ(UpgradeInfor::HealthInfor(u, 1, m + 1), UpgradeInfor::HealthInfor(u, 2, 1));
        // The next prestige goes on one increment above the last level of the previous.
        EXPECT_FLOAT_EQ(UpgradeInfor::DmgInfor(u, 2, 1), UpgradeInfor::DmgInfor(u, 1, m) + u.m_DmgIncrs);
        EXPECT_FLOAT_EQ(UpgradeInfor::DmgInfor(u, 3, 1), UpgradeInfor::DmgInfor(u, 2, m) + u.m_DmgIncrs);
        // And agrees with the stats the battle gives the hero.
        EXPECT_FLOAT_EQ(UpgradeInfor::DmgInfor(u, 3, 7), u.DamageAt(3, 7));
    }
}

TEST(UpgradeFormula, TheCostTalentComesOffAndThePriceIsTruncated) {
    struct Case {
        float price, talent;
        int expected;
    };
    // The fraction is cut off, not rounded: 99.9 gives 99 and 0.99 gives 0. For the last case 215
    // less 25% is 161.25, so 161.
    for (Case k : {Case{1000.0f, 0.10f, 900}, Case{99.9f, 0.0f, 99}, Case{80.0f, 0.0f, 80},
                   Case{0.99f, 0.0f, 0}, Case{215.0f, 0.25f, 161}}) {
        EXPECT_EQ(UpgradeInfor::PriceAfterTalent(k.price, k.talent), k.expected)
            << k.price << " at " << k.talent;
    }
    UnitGeneralInfor g = UnitGeneralInfor::BuiltIn();
    UnitInformation u = UnitInformation::BuiltIn(UnitClass::BOY);
    // The price table is indexed by the level itself, so slot 5 serves level 5. With a factor of
    // 1, the 10% talent turns 1000 into 900.
    g.unitBasePrice[5] = 1000.0f;
    u.basePriceFactor = 1.0f;
    EXPECT_EQ(UpgradeInfor::UpgradePriceInfor(u, g, 1, 5, 0.1f), 900);
    // A level beyond the price table (a damaged save) takes its last entry.
    EXPECT_EQ(UpgradeInfor::UpgradePriceInfor(u, g, 1, 99, 0.0f),
              static_cast<int>(g.unitBasePrice[UnitGeneralInfor::kBasePriceCount - 1]));
}

TEST_F(Upgrade, AtTheLastLevelOfPrestigeOneTheClassOffersPrestigeAndGemsBuyIt) {
    OpenUpgrades();
    const int m = Info(kBoy).maxPresLv;
    // Jumps straight to the cap instead of buying every level. Only a class at its last level
    // shows the prestige offer in place of the upgrade button.
    Record(kBoy).level = m;
    Reopen();
    // The state worked out on request and the one stored on the page are both checked, since the
    // stored one could lag behind the record.
    EXPECT_EQ(Page(kBoy).CurrentState(), UpgrdBtnStt::PresStt);
    EXPECT_EQ(Page(kBoy).state, UpgrdBtnStt::PresStt);
    EXPECT_TRUE(Visible("card_0/btn_UpgradeByGem"));
    EXPECT_FALSE(Visible("card_0/btn_Upgrade"));

    // Kept from before the purchase because the ability's description is looked up afresh each
    // time. Matching it afterwards would also hold if neither had changed, so the later inequality
    // is what proves a new line.
    const std::string skillBefore = TextOf("card_0/txt_Skill");
    EXPECT_EQ(skillBefore, AbilityConfig::Of(UnitClass::BOY).GetDescription());
    // Exactly the price, so the purchase must succeed at the boundary and leave 0.
    Data().SetGem(50);
    Tap("card_0/btn_UpgradeByGem");
    EXPECT_EQ(Record(kBoy).presLv, 2);
    // The ability line follows the prestige.
    EXPECT_EQ(TextOf("card_0/txt_Skill"), AbilityConfig::Of(UnitClass::BOY).GetDescription());
    EXPECT_NE(TextOf("card_0/txt_Skill"), skillBefore);
    EXPECT_EQ(Record(kBoy).level, 1);
    EXPECT_EQ(Data().GetGem(), 0);
    const UnitInformation& u = Info(kBoy);
    // The m - 1 increments lead to the last level of prestige 1, and the extra one is the step
    // into prestige 2.
    const float expected = u.m_BaseDmg + static_cast<float>(m - 1) * u.m_DmgIncrs + u.m_DmgIncrs;
    EXPECT_FLOAT_EQ(Page(kBoy).GetDmgInfor(2, 1), expected);
    // The line shows the present damage and, after the plus sign, what the next level adds.
    EXPECT_EQ(TextOf("card_0/txt_Dmg"),
              engine::GeneralText(expected) + "  +  " + engine::GeneralText(u.m_DmgIncrs));
    EXPECT_EQ(Page(kBoy).state, UpgrdBtnStt::UpgradeStt);
}

TEST_F(Upgrade, APrestigeGivesTheHeroesOnTheFieldAndTheInventoryTheNextLook) {
    OpenUpgrades();
    // Gathers the units anew at each call, so the checks after the prestige look at whoever is on
    // the field then and not at pointers kept from before.
    auto boys = [&] {
        std::vector<const Unit*> out;
        for (const UnitBehavior* p : h->GetScene().Find<UnitManager>()->players)
            if (p && p->unit && p->unit->unitClass == UnitClass::BOY) out.push_back(p->unit);
        return out;
    };
    PoolManager* pool = h->GetScene().Find<PoolManager>();
    for (size_t i = 0; i < 2; ++i)
        pool->SpawnUnitWithInfo(kBoy, Data().unitConfigInfor->unitPos[i], true);
    ASSERT_EQ(boys().size(), 2u);
    for (const Unit* u : boys())
        EXPECT_EQ(u->CurrentModel(), 0);
    Record(kBoy).level = Info(kBoy).maxPresLv;
    Data().SetGem(50);
    Reopen();
    Tap("card_0/btn_UpgradeByGem");
    ASSERT_EQ(Record(kBoy).presLv, 2);
    ASSERT_EQ(boys().size(), 2u);
    // Body models are counted from 0, so prestige 2 shows model 1. The heroes were spawned before
    // the purchase and have to change while standing on the field.
    for (const Unit* u : boys())
        EXPECT_EQ(u->CurrentModel(), 1) << "the hero kept its prestige-1 body";
    WeaponManager* wm = h->GetScene().Find<WeaponManager>();
    // This prestige is counted from 0 as well: the record says 2 while the weapon manager holds 1.
    EXPECT_EQ(wm->currentPrestige[0], 1);
    EXPECT_NE(wm->GetSprite(WeaponManager::MIN_ID_CHARACTER, 0, true), "");
}

TEST_F(Upgrade, TheHeroesButtonsBadgeFollowsTheGold) {
    Start();
    // The popup stays closed here. The badge must appear from the gold alone, at exactly the price
    // of BOY's next level, and go again with one coin less.
    SetGold(Price(kBoy, 1, 1));
    h->StepFrames(2);
    EXPECT_TRUE(Visible("Btn_UpgradePopup/go_NewUnitNoti"));
    SetGold(Price(kBoy, 1, 1) - 1);
    h->StepFrames(2);
    EXPECT_FALSE(Visible("Btn_UpgradePopup/go_NewUnitNoti"));
}

TEST_F(Upgrade, PrestigeForGemsIsRefusedBelowFifty) {
    OpenUpgrades();
    Record(kBoy).level = Info(kBoy).maxPresLv;
    // One gem short of the price that the successful purchase uses up. A refusal must leave both
    // the prestige and the gems as they were.
    Data().SetGem(49);
    Reopen();
    Tap("card_0/btn_UpgradeByGem");
    EXPECT_EQ(MessNotice::LastNotice(), "NOT ENOUGH GEM!!!");
    EXPECT_EQ(Record(kBoy).presLv, 1);
    EXPECT_EQ(Data().GetGem(), 49);
}

TEST_F(Upgrade, PrestigeByVideoOnlyWhenOneCanBeShown) {
    OpenUpgrades();
    Record(kBoy).level = Info(kBoy).maxPresLv;
    Reopen();
    // No player is set yet, so there is no video to offer. Once one is set, the popup is opened
    // again before the button is looked for.
    EXPECT_FALSE(Visible("card_0/btn_UpgradePrestige"));
    VideosWatched();
    Reopen();
    ASSERT_TRUE(Visible("card_0/btn_UpgradePrestige"));
    Tap("card_0/btn_UpgradePrestige");
    EXPECT_EQ(Record(kBoy).presLv, 2);
    EXPECT_EQ(Record(kBoy).level, 1);
}

TEST_F(Upgrade, HoldingUpgradeWithGoldForExactlyThreePerformsThreeAndStopsDisabled) {
    OpenUpgrades();
    // Prices of levels 1, 2 and 3 added up, so the held button can buy its way from level 1 to
    // level 4 and the gold ends at exactly 0.
    SetGold(Price(kBoy, 1, 1) + Price(kBoy, 1, 2) + Price(kBoy, 1, 3));
    Reopen();
    ASSERT_TRUE(Interactable("card_0/btn_Upgrade"));
    std::string msg;
    auto at = engine::UiPressPoint(h->GetScene(), "card_0/btn_Upgrade", &msg);
    ASSERT_TRUE(at) << msg;
    h->PointerDown(*at);
    // Long enough for the repeat to use up the gold while the pointer stays down.
    Seconds(3);
    EXPECT_EQ(Record(kBoy).level, 4);
    EXPECT_EQ(Data().GetGold(), 0);
    EXPECT_FALSE(Interactable("card_0/btn_Upgrade"));
    // The press has to end by itself when the button becomes disabled. Otherwise it would still
    // count as held, and gold arriving later could set the repeat going again.
    EXPECT_FALSE(Page(kBoy).upgradeButton->m_Pressed);
    h->PointerUp(*at);
    Seconds(1);
    EXPECT_EQ(Record(kBoy).level, 4);
    EXPECT_EQ(TextOf("card_0/txt_Lv"), "LV 4");
}

TEST_F(Upgrade, HoldingRepeatsOnlyTheHeldCard) {
    OpenUpgrades();
    // Unlocks the second class directly, so both cards offer an upgrade and the ample gold rules
    // out price as the reason the other one stays at level 1.
    Record(kBrusker).presLv = 1;
    Record(kBrusker).level = 1;
    SetGold(100000);
    Reopen();
    std::string msg;
    auto at = engine::UiPressPoint(h->GetScene(), "card_0/btn_Upgrade", &msg);
    ASSERT_TRUE(at) << msg;
    h->PointerDown(*at);
    // Two frames cover the first upgrade of a press but not a repeat, so the held card moves by
    // one level only.
    h->StepFrames(2);
    h->PointerUp(*at);
    h->StepFrames(2);
    EXPECT_EQ(Record(kBoy).level, 2);
    EXPECT_EQ(Record(kBrusker).level, 1);
}

TEST_F(Upgrade, AGoldClaimPutsALevelZeroHeroIntoTheInventoryAndUnlocksTheClass) {
    OpenUpgrades();
    const int claim = Info(kBrusker).claimPrice;
    // One coin below the claim price, so the button must be disabled while the price is shown and
    // the stats stay hidden.
    SetGold(claim - 1);
    Reopen();
    EXPECT_EQ(Page(kBrusker).state, UpgrdBtnStt::ClaimStt);
    EXPECT_EQ(TextOf("card_1/txt_ClaimPrice"), std::to_string(claim));
    EXPECT_FALSE(Interactable("card_1/btn_Upgrade"));
    EXPECT_EQ(TextOf("card_1/txt_Dmg"), "???");

    // Enough for the Warrior's claim too, until the Brusker's is paid.
    const int warriorClaim = Info(2).claimPrice;
    // The next step needs one sum that covers both claims, which holds only while the Warrior's is
    // not the cheaper.
    ASSERT_LE(claim, warriorClaim);
    SetGold(warriorClaim);
    Reopen();
    EXPECT_TRUE(Interactable("card_2/btn_Upgrade"));
    const int heroId = kBrusker + WeaponManager::MIN_ID_CHARACTER;
    const int before = HeroesInInventory(heroId);
    Tap("card_1/btn_Upgrade");
    EXPECT_EQ(Record(kBrusker).presLv, 1);
    EXPECT_EQ(Record(kBrusker).level, 1);
    EXPECT_EQ(Data().GetGold(), warriorClaim - claim);
    // Paying for one claim has to refresh the other cards too: what remains is the Warrior's price
    // less the Brusker's, no longer enough.
    EXPECT_FALSE(Interactable("card_2/btn_Upgrade"));
    EXPECT_EQ(HeroesInInventory(heroId), before + 1);
    EXPECT_EQ(Page(kBrusker).state, UpgrdBtnStt::UpgradeStt);
    EXPECT_EQ(TextOf("card_1/txt_Lv"), "LV 1");
}

TEST_F(Upgrade, ClaimVideosCountUpAndTheCounterGoesOnceUnlocked) {
    VideosWatched();
    OpenUpgrades();
    const int amount = WeaponManager::ClaimAmount(kBrusker);
    // Two videos are watched before the class is checked as still locked, so the claim must need
    // at least a third.
    ASSERT_GE(amount, 3) << "the claim needs a few videos for this test";
    ASSERT_TRUE(Visible("card_1/g_BtnClaimUnitByVideo"));
    EXPECT_EQ(TextOf("card_1/txt_WatchedUnitClaim"), "0/" + std::to_string(amount));
    Tap("card_1/g_BtnClaimUnitByVideo");
    Tap("card_1/g_BtnClaimUnitByVideo");
    EXPECT_EQ(Record(kBrusker).videoClaim, 2);
    EXPECT_EQ(TextOf("card_1/txt_WatchedUnitClaim"), "2/" + std::to_string(amount));
    EXPECT_EQ(Record(kBrusker).presLv, 0);
    // Starts at 2 because two videos are already counted. The last tap reaches the full amount and
    // unlocks the class.
    for (int i = 2; i < amount; ++i)
        Tap("card_1/g_BtnClaimUnitByVideo");
    EXPECT_EQ(Record(kBrusker).presLv, 1);
    EXPECT_FALSE(Visible("card_1/g_BtnClaimUnitByVideo"));
    EXPECT_EQ(HeroesInInventory(kBrusker + WeaponManager::MIN_ID_CHARACTER), 1);
}

TEST_F(Upgrade, AHeroItemOfALockedClassUnlocksIt) {
    OpenUpgrades();
    // Gaining the hero item is enough to unlock the class, with no claim and no reopening of the
    // popup. The class starts at level 1 whatever the 2 passed for the item.
    h->GetScene().Find<WeaponManager>()->NewWeapon(kBrusker + WeaponManager::MIN_ID_CHARACTER, 2);
    EXPECT_EQ(Record(kBrusker).presLv, 1);
    EXPECT_EQ(Record(kBrusker).level, 1);
    EXPECT_EQ(Page(kBrusker).state, UpgrdBtnStt::UpgradeStt);
}

} // namespace
