// The bot plays only through a player's inputs: a control that a popup covers or hides takes no tap
// from it, and it gets past a popup the way a player does, with the popup's own close button.
#include <gtest/gtest.h>

#include <memory>

#include "app/Autoplay.h"
#include "app/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"

namespace {

using nlohmann::json;

class AutoplayPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<ScriptRunner>(ScriptRunner::Options{}); // the save in memory
        runner->Start();
        player = std::make_unique<autoplay::Player>(*runner, "bot", 1);
        player->TapThrough(); // the main screen, as every game of the bot starts
        ASSERT_EQ(Get("ui.Btn_Fight.visible"), true);
    }
    json Get(const std::string& query) { return runner->Evaluate(query).value_or(json()); }
    // What a tap that landed on the fight button or a popup would change.
    json Progress() {
        return {Get("store.level"), Get("store.gold"), Get("store.gem"), Get("game.gameStart"),
                Get("popups")};
    }
    bool BattleStarts() {
        return runner->GetHarness().RunUntil([&] { return Get("game.gameStart") == true; }, 30);
    }
    engine::Harness& H() { return runner->GetHarness(); }

    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<autoplay::Player> player;
};

TEST_F(AutoplayPlayer, ATapOnACoveredControlChangesNothing) {
    // A blank panel over the whole canvas, above the fight button: the button still shows and is
    // interactable, so the bot tries it, but a finger would land on the panel.
    engine::SceneObject* fight = engine::UiFind(H().GetScene(), "Btn_Fight");
    ASSERT_TRUE(fight);
    engine::Canvas* canvas = engine::UiLayout::CanvasOf(*fight);
    ASSERT_TRUE(canvas);
    engine::SceneObject* cover = H().GetScene().CreateObject("pop_Cover", &canvas->Owner());
    cover->AddComponent<engine::RectTransform>()->Place({0, 0}, {1080, 1920});
    cover->AddComponent<engine::Image>();
    H().StepFrame();
    const json before = Progress();
    const size_t given = player->Inputs().size();

    EXPECT_FALSE(player->Tap("Btn_Fight"));
    H().StepFrames(120);
    EXPECT_EQ(Progress(), before) << "the covered button took the tap";
    ASSERT_EQ(player->Inputs().size(), given + 1);
    EXPECT_EQ(player->Inputs().back(), "tap Btn_Fight") << "the bot offers a tap, nothing else";

    cover->SetActive(false);
    EXPECT_TRUE(player->Tap("Btn_Fight"));
    EXPECT_TRUE(BattleStarts());
}

TEST_F(AutoplayPlayer, APopupIsClosedWithItsOwnButtonBeforeTheFight) {
    ASSERT_FALSE(runner->Do("tap Btn_UpgradePopup"));
    H().StepFrames(60);
    ASSERT_EQ(Get("popups"), json::array({"upgrdPopup"}));
    const json before = Progress();
    const size_t given = player->Inputs().size();

    // The popup hides the main screen's buttons: the bot does not even try the fight.
    EXPECT_FALSE(player->Tap("Btn_Fight"));
    EXPECT_EQ(player->Inputs().size(), given);
    H().StepFrames(60);
    EXPECT_EQ(Progress(), before);

    player->TapThrough();
    EXPECT_EQ(Get("popups"), json::array());
    ASSERT_GT(player->Inputs().size(), given);
    EXPECT_EQ(player->Inputs()[given], "tap btn_CloseUpgradePopup2");
    EXPECT_TRUE(player->Tap("Btn_Fight"));
    EXPECT_TRUE(BattleStarts());
}

TEST_F(AutoplayPlayer, EveryInputOfALevelIsATapADragOrACast) {
    json game = player->Play();
    ASSERT_EQ(game["levels"].size(), 1u);
    EXPECT_EQ(game["levels"][0]["won"], true);
    EXPECT_EQ(Get("store.level"), 2);
    int taps = 0, casts = 0;
    for (const std::string& input : player->Inputs()) {
        bool tap = input.starts_with("tap "), cast = input.starts_with("cast ");
        EXPECT_TRUE(tap || cast || input.starts_with("drag ")) << input;
        taps += tap;
        casts += cast;
    }
    EXPECT_GT(taps, 0);
    EXPECT_GT(casts, 0) << "the bot cast nothing in a whole battle";
}

} // namespace
