// The tutorial as a new player meets it: the fight and weapon steps of the first battle, the steps the
// result popups begin in the first levels, the inventory step right after the box step, a finished
// step that never comes back, the skill pointer of the heroes screen, and the back key held off while
// a panel shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "game/ConfigAssets.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game_support/GameOnTempSave.h"
#include "progression/PanelUpgrade.h"
#include "ui/BackKey.h"
#include "ui/PanelTutorial.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace {

class TutorialTest : public gamesupport::GameOnTempSave {
protected:
    void SetUp() override {
        GameOnTempSave::SetUp();
        Tutorial::m_Offered = true;
    }
    void TearDown() override {
        Tutorial::m_Offered = false;
        GameOnTempSave::TearDown();
    }

    Tutorial& Tut() { return *h->GetScene().Find<Tutorial>(); }
    UIManager& UI() { return *h->GetScene().Find<UIManager>(); }
    GameManager& Game() { return *h->GetScene().Find<GameManager>(); }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    int Step() { return Tut().ShowingStep(); }
    int Stored(int step) { return h->Store().GetInt(DataKey::Tutor(step), 0); }
    void Restart() {
        h->Kill();
        ConfigAssets::Unload();
        h->Launch();
        h->StepFrames(2);
    }
    // Press on one element, slide to another and let go there, as a finger does.
    void Drag(const std::string& from, const std::string& to) {
        auto a = engine::UiPressPoint(h->GetScene(), from);
        ASSERT_TRUE(a) << from;
        engine::SceneObject* target = engine::UiFind(h->GetScene(), to);
        ASSERT_NE(target, nullptr) << to;
        auto b = engine::UiScreenCenter(*target);
        ASSERT_TRUE(b) << to;
        h->PointerDown(*a);
        h->StepFrame();
        for (int i = 1; i <= 5; ++i) {
            h->PointerMove(*a + (*b - *a) * (static_cast<float>(i) / 5.0f));
            h->StepFrame();
        }
        h->PointerUp(*b);
        h->StepFrame();
    }
    void Back() {
        h->PressBackKey();
        h->StepFrame();
    }
};

TEST_F(TutorialTest, TheFirstBattleTeachesTheFightAndTheCastAndNeitherComesBack) {
    Start(1);
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(BackKey::m_CanBack);
    // The real fight button is under the panel: only the copy can be pressed.
    EXPECT_NE(h->Tap("Btn_Fight"), std::nullopt);
    Tap("btn_Button_Fight");
    EXPECT_EQ(Stored(0), 1);
    EXPECT_EQ(Step(), -1);
    EXPECT_TRUE(BackKey::m_CanBack);

    // The battle begins with the weapon step, and waits for it.
    ASSERT_TRUE(h->RunUntil([&] { return Game().gameStart; }, 30.0));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The back key would resume a paused battle; while the panel shows it does nothing.
    Back();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Visible("pop_Pause"));
    EXPECT_EQ(Step(), 1);

    const float mana = Game().mana;
    Drag("btn_Button_Weapon", "g_DropTarget");
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(Stored(1), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_LT(Game().mana, mana) << "the release casts the first weapon";
    EXPECT_TRUE(BackKey::m_CanBack);

    // Finished steps stay finished: a restart in level 1 shows nothing, nor does a new battle.
    Restart();
    EXPECT_EQ(Data().GetCurrentLevel(), 1);
    EXPECT_EQ(Step(), -1);
    Tap("Btn_Fight");
    ASSERT_TRUE(h->RunUntil([&] { return Game().gameStart; }, 30.0));
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TutorialTest, TheResultPopupsBeginTheStepOfTheirLevel) {
    Start(1);
    Tut().End_Tutor(0);
    struct Case {
        const char* what;
        bool won;
        int level;
        bool upgradeDone;
        bool boxDone;
        int step;
    };
    const Case cases[] = {
        {"lost level 1", false, 1, false, false, 2},
        {"lost level 1, upgrade done", false, 1, true, false, -1},
        {"lost level 2", false, 2, false, false, 3},
        {"lost level 3", false, 3, false, false, -1},
        {"won level 1", true, 2, false, false, 2},
        {"won level 1, upgrade done", true, 2, true, false, 3},
        {"won level 2", true, 3, true, false, 3},
        {"won level 2, box done", true, 3, true, true, -1},
        {"won level 3", true, 4, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& panel : Tut().g_tutors)
            panel->SetActive(false);
        BackKey::m_CanBack = true;
        h->Store().SetInt(DataKey::Tutor(2), c.upgradeDone ? 1 : 0);
        h->Store().SetInt(DataKey::Tutor(3), c.boxDone ? 1 : 0);
        Data().SetGameLevel(c.level);
        if (c.won) {
            UI().CloseWinPopup();
        } else {
            UI().CloseLosePopup();
        }
        h->StepFrame();
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(BackKey::m_CanBack, c.step == -1);
    }
}

TEST_F(TutorialTest, TheInventoryStepFollowsTheBoxStepAtOnceInLevelsTwoAndThree) {
    Start(3);
    UI().CloseWinPopup();
    h->StepFrame();
    ASSERT_EQ(Step(), 3);
    Tap("btn_Button_Box_UI");
    EXPECT_TRUE(Visible("lootBoxPopup"));
    Tap("btn_Button_Box_Open");
    Seconds(3);
    EXPECT_EQ(h->Store().GetInt("level", 0), 3);
    Tap("btn_Button_Box_Claim");
    EXPECT_FALSE(Visible("g_ClaimSingle"));
    Tap("btn_Button_Box_Close");
    EXPECT_FALSE(Visible("lootBoxPopup"));
    EXPECT_EQ(Stored(3), 1);
    EXPECT_EQ(Step(), 4);
    EXPECT_TRUE(Visible("btn_Button_Inventory_Open"));

    // Level 2 as well; from level 4 the box step ends without a next one.
    for (int level : {2, 4}) {
        SCOPED_TRACE(level);
        Tut().g_tutors[4]->SetActive(false);
        h->Store().SetInt(DataKey::Tutor(3), 0);
        h->Store().SetInt(DataKey::Tutor(4), 0);
        Data().SetGameLevel(level);
        Tut().Button_Box_Close();
        EXPECT_EQ(Stored(3), 1);
        EXPECT_EQ(Step(), level == 2 ? 4 : -1);
    }
}

TEST_F(TutorialTest, TheSkillPointerShowsFromLevelFourUntilTheSkillImageIsPressed) {
    Start(4);
    // Below level 4 the heroes screen opens plainly.
    Data().SetGameLevel(3);
    Tap("Btn_UpgradePopup");
    EXPECT_TRUE(Visible("upgrdPopup"));
    EXPECT_FALSE(Visible("PanelTutorial"));
    UI().CloseUpgradePopup2();
    Seconds(0.5);

    Data().SetGameLevel(4);
    Tap("Btn_UpgradePopup");
    ASSERT_TRUE(Visible("PanelTutorial"));
    auto* panel = h->GetScene().Find<PanelTutorial>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rect_Hand->AnchoredPosition(), engine::Vec2(-369, 35));
    EXPECT_FALSE(BackKey::m_CanBack);
    // From level 4 the back key closes the top popup; not while the pointer shows.
    Back();
    EXPECT_TRUE(Visible("upgrdPopup"));
    // Everything but the skill image is under the pointer's dim.
    EXPECT_NE(h->Tap("btn_CloseUpgradePopup2"), std::nullopt);

    auto* upgrade = h->GetScene().Find<PanelUpgrade>();
    const engine::Vec2 before = *engine::UiScreenCenter(*upgrade->img_Skill);
    Tap("img_Skill");
    EXPECT_EQ(h->Store().GetInt(DataKey::m_Skill, 0), 1);
    EXPECT_FALSE(Visible("PanelTutorial"));
    EXPECT_TRUE(Visible("g_Description"));
    EXPECT_TRUE(BackKey::m_CanBack);
    EXPECT_EQ(upgrade->img_Skill->Parent(), &upgrade->Owner());
    const engine::Vec2 after = *engine::UiScreenCenter(*upgrade->img_Skill);
    EXPECT_NEAR(after.x, before.x, 1.0f);
    EXPECT_NEAR(after.y, before.y, 1.0f);

    // Pressed once is enough, also after a restart; the image now only toggles the skill box.
    Restart();
    Tap("Btn_UpgradePopup");
    EXPECT_TRUE(Visible("upgrdPopup"));
    EXPECT_FALSE(Visible("PanelTutorial"));
    EXPECT_TRUE(BackKey::m_CanBack);
    Tap("img_Skill");
    EXPECT_TRUE(Visible("g_Description"));
    Tap("img_Skill");
    EXPECT_FALSE(Visible("g_Description"));
}

} // namespace
