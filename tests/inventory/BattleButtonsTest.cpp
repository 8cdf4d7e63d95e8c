// The battle weapon row in the real game scene: dealing, pressing, casting, cancelling, and what a cast
// carrier does when the wave ends under it.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/UnitBehavior.h"
#include "battle/UnitManager.h"
#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/UiQuery.h"
#include "game/DataKey.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "inventory/Btn_BoostMana.h"
#include "inventory/Button_Weapon.h"
#include "inventory/DragDropWeapon.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "levels/PoolManager.h"
#include "weapons/RangeWeapon.h"

namespace {

using engine::Vec2;

// Plays casts from the battle weapon row by sending pointer events to a running game and reading
// back the buttons, the mana and the queue. StartEquipped saves an equipment set and relaunches on
// it, Fight deals the row, and Press and ReleaseAt then make the two halves of a drag. The helpers
// need that order, since the row is dealt from the saved equipment. The carrier and boost offer
// tests bypass the row and drive their components directly.
class BattleButtons : public gamesupport::GameOnTempSave {
protected:
    // Equips the given items (slot, id, level) on a started game and starts again on that save.
    void StartEquipped(const std::vector<std::array<int, 3>>& items) {
        // The first launch goes through the game's first-start setup, which puts the starter hero
        // (id 4, level 0) in slot 0. An empty item list therefore still leaves one hero to deal.
        h->Launch();
        // Past the tutorial, whose panels would cover the row.
        for (int step = 0; step < 5; ++step)
            h->Store().SetInt(DataKey::Tutor(step), 1);
        for (const auto& [slot, id, level] : items) {
            h->Store().SetInt("ID_Inve" + std::to_string(slot), id);
            h->Store().SetInt("Lv_Inve" + std::to_string(slot), level);
        }
        // The values must reach the save before Kill ends this process, because the second launch
        // reads the equipment from there.
        h->Store().Flush(true);
        h->Kill();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrame();
    }
    // What the fight start does with the row.
    void Fight() {
        GameManager* gm = Game();
        gm->SetGameStart();
        gm->gameStart = true;
        Wm()->DealBattleButtons();
        h->StepFrame();
    }
    static GameManager* Game() { return GameManager::Instance(); }
    static WeaponManager* Wm() { return WeaponManager::Instance(); }
    static Button_Weapon* Row(int i) { return Wm()->buttonSlot_Weapons[static_cast<size_t>(i)]; }

    // A missing element is reported through EXPECT, as ASSERT cannot be used in a function that
    // returns a value; the zero point lets the test run on.
    Vec2 Centre(const std::string& name) {
        engine::SceneObject* o = engine::UiFind(h->GetScene(), name);
        EXPECT_TRUE(o) << name;
        return o ? *engine::UiScreenCenter(*o) : Vec2(0.0f);
    }
    // Projects a point on the ground (y = 0) to screen pixels at the current resolution, the space
    // the pointer calls use.
    Vec2 Field(float x, float z) {
        engine::Resolution r = engine::Screen::Size();
        engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(
            {x, 0, z}, {static_cast<float>(r.width), static_cast<float>(r.height)});
        return {p.x, p.y};
    }
    // Leaves the pointer down, so a test can look at the drag before ReleaseAt ends it.
    void Press(int button) {
        h->PointerDown(Centre("weapon_" + std::to_string(button)));
        h->StepFrame();
    }
    // The move has a frame of its own, so the game sees the held pointer at p before the release
    // comes there.
    void ReleaseAt(Vec2 p) {
        h->PointerMove(p);
        h->StepFrame();
        h->PointerUp(p);
        h->StepFrame();
    }
    static std::vector<std::pair<int, int>> Queue() {
        std::vector<std::pair<int, int>> out;
        for (WeaponInventory* s : Wm()->queue_Weapon)
            out.emplace_back(s->GetId(), s->GetLevel());
        return out;
    }
};

TEST_F(BattleButtons, ManaExactlyAtTheCostCasts) {
    StartEquipped({});
    Fight();
    Button_Weapon* b = Row(0);
    ASSERT_EQ(b->id_Weapon, 4);
    // A level 0 hero costs 30, so the pool is set to 30; a rule asking for more than the cost,
    // instead of at least the cost, would refuse this press.
    Game()->mana = static_cast<float>(b->manaCast);
    size_t heroes = UnitManager::Instance()->players.size();
    Press(0);
    EXPECT_EQ(b->state, Button_Weapon::State::Drag);
    ReleaseAt(Field(0, 2));
    EXPECT_EQ(b->state, Button_Weapon::State::Fall);
    // Below 1 instead of exactly 0, which leaves room for mana gained during the release frames.
    EXPECT_LT(Game()->mana, 1.0f) << "the whole pool paid the cast";
    h->StepFrames(10);
    EXPECT_EQ(UnitManager::Instance()->players.size(), heroes + 1) << "the carried hero landed";
    h->StepFrames(30);
    EXPECT_EQ(b->state, Button_Weapon::State::Ready);
}

TEST_F(BattleButtons, NotEnoughManaPressesNothing) {
    StartEquipped({});
    Fight();
    // One short of the cost, 29 for the level 0 starter hero. ReleaseAt is still sent below, to
    // show that no hero falls from a press that was refused.
    Game()->mana = static_cast<float>(Row(0)->manaCast) - 1;
    Press(0);
    EXPECT_EQ(Row(0)->state, Button_Weapon::State::Ready);
    EXPECT_FALSE(Wm()->dropWeapon->drag);
    ReleaseAt(Field(0, 2));
    EXPECT_EQ(UnitManager::Instance()->players.size(), 0u);
}

TEST_F(BattleButtons, ReleaseOverTheCancelZoneChangesNothing) {
    StartEquipped({{4, 1, 0}, {5, 0, 2}});
    Fight();
    Button_Weapon* b = Row(0);
    std::string shown = std::to_string(b->id_Weapon) + "," + std::to_string(b->level_Weapon);
    auto queue = Queue();
    Game()->mana = 90;
    Press(0);
    ASSERT_EQ(b->state, Button_Weapon::State::Drag);
    ASSERT_TRUE(engine::UiIsVisible(*engine::UiFind(h->GetScene(), "g_CancelZone")));
    ReleaseAt(Centre("g_CancelZone"));
    EXPECT_GE(Game()->mana, 90.0f);
    EXPECT_EQ(Queue(), queue);
    EXPECT_EQ(std::to_string(b->id_Weapon) + "," + std::to_string(b->level_Weapon), shown);
    EXPECT_EQ(b->state, Button_Weapon::State::Ready);
    EXPECT_FLOAT_EQ(b->canvasGroup->opacity, 1.0f);
    EXPECT_FALSE(engine::UiFind(h->GetScene(), "g_CancelZone")) << "the zone shows only while dragging";
    EXPECT_FALSE(Wm()->dropWeapon->weaponDrop->Owner().ActiveSelf()) << "the weapon was withdrawn";
}

TEST_F(BattleButtons, AfterACastTheButtonTakesThePreviewAndTheItemIsQueuedAgain) {
    StartEquipped({{1, 5, 0}, {4, 1, 0}, {5, 0, 1}});
    Fight();
    Button_Weapon* b = Row(1);
    // The cast item, the preview and the queue are read before the press, so the checks hold
    // whatever order the items were dealt in. The cast then shifts them one place: preview to
    // button, queue front to preview, cast item to queue back.
    std::pair<int, int> cast{b->id_Weapon, b->level_Weapon};
    std::pair<int, int> preview{Wm()->GetIdNext(), Wm()->GetLevelNext()};
    auto queue = Queue();
    ASSERT_FALSE(queue.empty());
    Game()->mana = 95;
    Press(1);
    ReleaseAt(Field(1, 3));
    EXPECT_EQ(std::make_pair(b->id_Weapon, b->level_Weapon), preview);
    EXPECT_EQ(std::make_pair(Wm()->GetIdNext(), Wm()->GetLevelNext()), queue.front());
    auto after = Queue();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), cast);
    EXPECT_EQ(after.size(), queue.size()) << "one taken by the preview, one put back";
}

// The deal card carries the preview's item from the preview to the button cast from, then hides, and
// the button shows that item once the card has landed.
TEST_F(BattleButtons, TheDealCardFliesFromThePreviewToTheCastButton) {
    StartEquipped({{1, 5, 0}, {4, 1, 0}, {5, 0, 1}});
    Fight();
    auto* card = engine::UiFind(h->GetScene(), "g_DealWeapon");
    ASSERT_TRUE(card);
    auto* fade = card->GetComponent<engine::Group>();
    EXPECT_FLOAT_EQ(fade->opacity, 0.0f) << "hidden until a cast";
    for (int i : {2, 0}) {
        SCOPED_TRACE(i);
        Button_Weapon* b = Row(i);
        // Taken before the cast, which gives the preview its next item.
        const std::string icon = Wm()->GetSprite(Wm()->GetIdNext(), Wm()->GetLevelNext(), false);
        const Vec2 from = Centre("slot_Next"), to = Centre("weapon_" + std::to_string(i));
        Game()->mana = 95;
        Press(i);
        ReleaseAt(Field(1, 3));
        EXPECT_EQ(Wm()->img_DealIcon->sprite, icon);
        EXPECT_GT(fade->opacity, 0.9f);
        EXPECT_LT(glm::length(Centre("g_DealWeapon") - from), glm::length(to - from) * 0.1f);
        EXPECT_FLOAT_EQ(b->canvasGroup->opacity, 0.0f) << "the button waits for the card";
        // ReleaseAt already ran one frame after the pointer went up, so 17 more make 18 frames, or
        // 0.3 s at 60 a second.
        h->StepFrames(17); // 0.3 s after the release
        EXPECT_LT(glm::length(Centre("g_DealWeapon") - to), 3.0f) << "the card lands on the button";
        EXPECT_FLOAT_EQ(b->canvasGroup->opacity, 0.0f);
        h->StepFrames(3);
        EXPECT_FLOAT_EQ(fade->opacity, 0.0f);
        EXPECT_FLOAT_EQ(b->canvasGroup->opacity, 1.0f);
        EXPECT_EQ(b->state, Button_Weapon::State::Ready);
        EXPECT_LT(glm::length(Centre("g_DealWeapon") - from), 1.0f)
            << "back at the preview for the next deal";
    }
}

TEST_F(BattleButtons, HeroCostGrowsFiveALevelOnRowButtonsOnly) {
    StartEquipped({});
    Fight();
    int base = Wm()->GetManaCast(4, 0);
    // Level 2 adds 2 x 5 to the base of 30, giving 40, and the count shown is the level plus one,
    // so 3.
    Row(0)->SetData(4, 2);
    EXPECT_EQ(Row(0)->manaCast, base + 10);
    EXPECT_EQ(Row(0)->txt_mana->text, std::to_string(base + 10));
    EXPECT_EQ(Row(0)->txt_number->text, "3");
    EXPECT_TRUE(Row(0)->g_number->ActiveSelf());
    Wm()->slot_Next->SetData(4, 2);
    EXPECT_EQ(Wm()->slot_Next->manaCast, base) << "the preview shows the base cost";
    Row(1)->SetData(1, 2);
    EXPECT_FALSE(Row(1)->g_number->ActiveSelf()) << "weapons show no count";
}

// Released and falling, a carrier is caught by the wave's end: its cost comes back once, never above the
// maximum, and its heroes die. Held and never paid for, nothing comes back.
TEST_F(BattleButtons, CarrierInTheAirAtTheWaveEndRefundsOnceAndItsHeroesDie) {
    // The wave end gives back 30 to a released carrier: 20 becomes 50, and 90 would be 120 but
    // stops at the maximum of 100. A held carrier has paid nothing, so 20 stays 20.
    struct Case {
        float manaBefore;
        bool released;
        float expected; // with the cost of 30
    } cases[] = {{20, true, 50}, {90, true, 100}, {20, false, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.manaBefore << (c.released ? " released" : " held"));
        FreshSave();
        StartEquipped({});
        Fight();
        DragDropWeapon* drag = Wm()->dropWeapon;
        ASSERT_TRUE(drag->InitWeaponGamePlay(4, 0));
        auto* carrier = drag->weaponDrop->Owner().GetComponent<RangeWeapon>();
        ASSERT_EQ(carrier->manaCast, 30);
        std::vector<UnitBehavior*> carried = carrier->list_Character;
        ASSERT_FALSE(carried.empty());
        drag->weaponDrop->SetPosition({0, 12, 0});
        // Set after the carry has begun and with no button involved, so for a released carrier
        // this is the mana left after paying.
        Game()->mana = c.manaBefore;
        if (c.released) drag->DropWeaponGamePlay();
        EventManager::TriggerEvent(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE));
        EXPECT_FLOAT_EQ(Game()->mana, c.expected);
        for (UnitBehavior* u : carried) {
            EXPECT_FALSE(u->Owner().ActiveSelf());
            EXPECT_EQ(UnitManager::Instance()->IndexOfPlayer(u), -1);
        }
        EXPECT_FALSE(carrier->Owner().ActiveSelf());
    }
}

TEST_F(BattleButtons, BoostOfferGoesAwayAtOneAndAHalfSecondsLeft) {
    StartEquipped({});
    engine::SceneObject* o = h->GetScene().CreateObject("offer");
    // Inactive while it is put together, so the offer does not start running before btn_x2 is set;
    // SetActive(true) then begins its 30 seconds.
    o->SetActive(false);
    auto* offer = o->AddComponent<Btn_BoostMana>();
    auto* x2 = o->AddComponent<engine::Button>();
    offer->btn_x2 = x2;
    o->SetActive(true);
    EXPECT_FLOAT_EQ(offer->m_AliveTime, 30.0f);
    // 28 x 60 + 20 is 1700 frames, or 28.33 s of the 30; the 15 frames further down bring it to
    // 28.58 s, so the two checks sit on either side of 1.5 s left.
    h->StepFrames(60 * 28 + 20); // 1.67 s left
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_TRUE(x2->interactable);
    h->StepFrames(15); // 1.42 s left
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_FALSE(x2->interactable);
}

} // namespace
