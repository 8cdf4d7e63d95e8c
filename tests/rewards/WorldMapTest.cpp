// The world map as the result popups and the map screen show it: the bars' fills through an area and
// the win bar's fill-up, the area states at start, the unlocking of the next area with the marker's
// arc, the last area, and (on the real game) the win popup's close that opens the map and its way back
// to the main screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"
#include "game/DataManager.h"
#include "game_support/GameOnTempSave.h"
#include "rewards/MoveParabol.h"
#include "rewards/WorldMap.h"
#include "scenes/screens/WorldMapScreen.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace {

using State = DestinationState;

// The map screen and the two bars, the win bar on a popup that starts hidden, as the game has them.
void BuildMapScene(engine::Scene& scene) {
    WorldMapScreen::Build(scene);
    engine::SceneObject* canvas = scene.CreateObject("Popups");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* lose = widgets::Node(scene, canvas, "losePopup", {0, 0}, {1080, 1920});
    engine::SceneObject* win = widgets::Node(scene, canvas, "winPopup", {0, 0}, {1080, 1920});
    WorldMap* map = WorldMap::Instance();
    WorldMapScreen::BuildBar(scene, lose, "process_Lose", {0, -260}, ProcessWorldMap::UI::Lose,
                             "btn_OpenMapWhenLose", {410, 800}, [map] { map->OpenMapWhenLose(); });
    WorldMapScreen::BuildBar(scene, win, "process_Win", {0, 455}, ProcessWorldMap::UI::Win, "btn_OpenMap",
                             {410, 800}, [map] { map->OpenMap(); });
    win->SetActive(false);
}

class WorldMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::RegisterScene(0, "map", BuildMapScene);
        h.Launch();
    }
    void TearDown() override { engine::Engine::ClearSceneRegistry(); }

    WorldMap& Map() { return *h.GetScene().Find<WorldMap>(); }
    ProcessWorldMap& Lose() { return *Map().process[WorldMap::kLoseBar]; }
    ProcessWorldMap& Win() { return *Map().process[WorldMap::kWinBar]; }
    engine::SceneObject& WinPopup() { return *h.GetScene().FindObject("winPopup", true); }
    State StateOf(int k) { return Map().destinations[static_cast<size_t>(k)]->state; }
    std::vector<State> States() {
        std::vector<State> out;
        for (auto& d : Map().destinations)
            out.push_back(d->state);
        return out;
    }
    engine::Vec3 Marker() { return Map().localPoint->transform().LocalPosition(); }
    float PointX(ProcessWorldMap& bar) { return bar.point->transform().LocalPosition().x; }
    bool Fired(int k, const std::string& trigger) {
        for (const auto& e : Map().destinations[static_cast<size_t>(k)]->anim->Trace())
            if (e.ToString() == "trigger:" + trigger) return true;
        return false;
    }
    // Shows the win popup and lets its bar fill up; returns every fill seen, one per frame.
    std::vector<float> ShowWinPopup() {
        WinPopup().SetActive(true);
        std::vector<float> seen{Win().Fill()};
        while (Win().Filling()) {
            h.StepFrame();
            seen.push_back(Win().Fill());
        }
        return seen;
    }
    // Opens the map after the area's last level and waits for the marker to land.
    void UnlockNext() {
        Map().OpenMap();
        ASSERT_TRUE(h.RunUntil([&] { return !Map().Unlocking(); }, 10.0)) << "the marker never landed";
    }

    engine::Harness h;
};

TEST_F(WorldMapTest, StartShowsTheStoredLevelThroughItsAreaAndTheAreasBeforeItTaken) {
    // An area of levels 11-21 at level 15: four of ten levels done.
    Map().InitWorldMap(15, 11, 21, 1);
    for (ProcessWorldMap* bar : {&Lose(), &Win()}) {
        EXPECT_FLOAT_EQ(bar->Fill(), 0.4f);
        EXPECT_EQ(bar->begin->sprite, WorldMapScreen::AreaPicture(1));
        EXPECT_EQ(bar->end->sprite, WorldMapScreen::AreaPicture(2));
        // The marker sits over the fill's end: 0.4 of the way along a track of 2 x 230.
        EXPECT_NEAR(PointX(*bar), -46.0f, 1e-3f);
        EXPECT_FLOAT_EQ(bar->point->transform().LocalPosition().y, ProcessWorldMap::kPointHeight);
    }
    EXPECT_EQ(Map().currentMap, 1);
    EXPECT_EQ(States(), (std::vector<State>{State::OCCUPIED, State::WARING, State::LOCK, State::LOCK,
                                            State::LOCK, State::LOCK}));
    const engine::Vec3 flag = Map().destinations[1]->GetFlagPos();
    EXPECT_FLOAT_EQ(Marker().x, flag.x);
    EXPECT_FLOAT_EQ(Marker().y, flag.y);
    // Taken areas fly their flag; the battlefront and the locked ones do not.
    EXPECT_TRUE(Map().destinations[0]->flag->ActiveSelf());
    EXPECT_FALSE(Map().destinations[1]->flag->ActiveSelf());
    EXPECT_TRUE(Map().destinations[1]->anim->Enabled());
    EXPECT_FALSE(Map().destinations[2]->anim->Enabled());
    EXPECT_EQ(Map().destinations[0]->image->sprite, WorldMapScreen::AreaOccupiedPicture(0));
    EXPECT_EQ(Map().destinations[1]->image->sprite, WorldMapScreen::AreaWarPicture(1));
    EXPECT_EQ(Map().destinations[2]->image->sprite, WorldMapScreen::AreaLockedPicture(2));
}

TEST_F(WorldMapTest, TheMarkerOfABarFollowsTheFillAndStaysWithinItsLimits) {
    struct Case {
        float fill;
        float lengthPoint;
        float x;
    };
    for (const Case c : {Case{0.0f, 230, -230}, Case{1.0f, 230, 230}, Case{0.5f, 230, 0},
                         Case{0.9f, 150, 150}, Case{0.05f, 150, -150}}) {
        Lose().lengthPoint = c.lengthPoint;
        Lose().UpdateProcess(c.fill);
        EXPECT_NEAR(PointX(Lose()), c.x, 1e-3f) << "fill " << c.fill << " within " << c.lengthPoint;
    }
}

TEST_F(WorldMapTest, WinningALevelFillsTheLoseBarAtOnceAndTheWinBarStepByStepWhenShown) {
    Map().InitWorldMap(15, 11, 21, 1);
    // Level 15 won: the won level's own place in the area.
    Map().UpdateLevel(15, 11, 21);
    EXPECT_FLOAT_EQ(Win().tarFill, 0.4f);
    EXPECT_FALSE(Map().IsNewMap());
    Map().UpdateLevel(16, 11, 21);
    EXPECT_FLOAT_EQ(Lose().Fill(), 0.5f);
    EXPECT_NEAR(PointX(Lose()), 0.0f, 1e-3f);
    // The win bar waits for its popup.
    EXPECT_FLOAT_EQ(Win().tarFill, 0.5f);
    EXPECT_FLOAT_EQ(Win().Fill(), 0.4f);

    const double before = h.GameTime();
    const std::vector<float> seen = ShowWinPopup();
    const std::set<float> steps(seen.begin(), seen.end());
    EXPECT_EQ(steps.size(), 41u) << "one fill per step, 0.4 to 0.5 in 40 equal moves";
    EXPECT_FLOAT_EQ(seen.front(), 0.4f);
    EXPECT_NEAR(seen.back(), 0.5f, 1e-6f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // 40 pauses of 0.017 s, each ending on the first frame past it.
    EXPECT_GE(h.GameTime() - before, 40 * ProcessWorldMap::kStepTime);
    EXPECT_LT(h.GameTime() - before, 40 * 2 / 60.0 + 0.05);
    EXPECT_NEAR(Win().curFill, 0.5f, 1e-6f);
    EXPECT_NEAR(PointX(Win()), 0.0f, 1e-3f);

    // Shown again without a new win, it stays.
    WinPopup().SetActive(false);
    const std::vector<float> again = ShowWinPopup();
    EXPECT_EQ(std::set<float>(again.begin(), again.end()).size(), 1u);
}

TEST_F(WorldMapTest, TheAreasLastLevelUnlocksTheNextAreaWhenTheMapOpens) {
    Map().InitWorldMap(21, 11, 21, 1);
    Map().UpdateLevel(21, 11, 21);
    EXPECT_TRUE(Map().IsNewMap());
    EXPECT_FLOAT_EQ(Lose().Fill(), 1.0f);
    EXPECT_FLOAT_EQ(Win().tarFill, 1.0f);
    // The win popup's map control goes: its close opens the map now.
    EXPECT_FALSE(Win().buttonHide->ActiveSelf());
    EXPECT_TRUE(Lose().buttonHide->ActiveSelf());

    const engine::Vec3 from = Map().destinations[1]->GetFlagPos();
    const engine::Vec3 to = Map().destinations[2]->GetFlagPos();
    Map().OpenMap();
    EXPECT_TRUE(Map().IsOpen());
    EXPECT_FALSE(Map().g_WinBloomLight);
    EXPECT_EQ(StateOf(1), State::WARING);
    h.AdvanceGameTime(0.65);
    EXPECT_FALSE(Map().Flying()) << "the marker waits 0.7 s";
    h.AdvanceGameTime(0.15);
    EXPECT_TRUE(Map().Flying());

    // The arc bulges off the straight line between the flags and lands on the next one.
    float off = 0;
    const engine::Vec3 line = glm::normalize(to - from);
    while (Map().Flying()) {
        const engine::Vec3 d = Marker() - from;
        off = std::max(off, std::abs(d.x * line.y - d.y * line.x));
        h.StepFrame();
    }
    const float distance = glm::length(to - from);
    EXPECT_NEAR(off, distance * std::tan(30.0f * 3.14159265f / 180.0f) / 4.0f, distance * 0.03f);
    EXPECT_FLOAT_EQ(Marker().x, to.x);
    EXPECT_FLOAT_EQ(Marker().y, to.y);

    EXPECT_EQ(Map().currentMap, 2);
    EXPECT_EQ(StateOf(1), State::OCCUPIED);
    EXPECT_EQ(StateOf(2), State::WAR);
    EXPECT_TRUE(Fired(2, "startwar"));
    EXPECT_EQ(StateOf(3), State::LOCK);
    for (ProcessWorldMap* bar : {&Lose(), &Win()}) {
        EXPECT_FLOAT_EQ(bar->Fill(), 0.0f);
        EXPECT_EQ(bar->begin->sprite, WorldMapScreen::AreaPicture(2));
        EXPECT_EQ(bar->end->sprite, WorldMapScreen::AreaPicture(3));
    }

    Map().CloseMap();
    EXPECT_FALSE(Map().IsOpen());
    EXPECT_FALSE(Map().IsNewMap());
    // Opened again, the new front is fought on, and nothing more unlocks.
    Map().OpenMapWhenLose();
    EXPECT_EQ(StateOf(2), State::WARING);
    EXPECT_TRUE(Fired(2, "war"));
    h.AdvanceGameTime(1.5);
    EXPECT_EQ(Map().currentMap, 2);
}

TEST_F(WorldMapTest, ClosingTheMapBeforeTheMarkerLandsStillTakesTheArea) {
    for (double wait : {0.3, 0.9}) {
        Map().InitWorldMap(20, 11, 20, 1);
        Map().UpdateLevel(20, 11, 20);
        Map().OpenMap();
        h.AdvanceGameTime(wait);
        Map().CloseMap();
        EXPECT_EQ(Map().currentMap, 2) << "closed after " << wait << " s";
        EXPECT_EQ(StateOf(1), State::OCCUPIED);
        EXPECT_EQ(StateOf(2), State::WAR);
        EXPECT_FALSE(Map().Unlocking());
        const engine::Vec3 flag = Map().destinations[2]->GetFlagPos();
        EXPECT_FLOAT_EQ(Marker().x, flag.x);
        h.AdvanceGameTime(2.0);
        EXPECT_EQ(Map().currentMap, 2) << "nothing lands later";
    }
}

TEST_F(WorldMapTest, InTheLastAreaTheBarsKeepTheirSceneStateAndNothingIsLeftToUnlock) {
    const std::string begin = Lose().begin->sprite;
    const std::string end = Lose().end->sprite;
    Map().InitWorldMap(55, 51, 60, 5);
    EXPECT_EQ(Lose().begin->sprite, begin);
    EXPECT_EQ(Win().end->sprite, end);
    EXPECT_FLOAT_EQ(Lose().Fill(), 0.0f);
    EXPECT_EQ(StateOf(4), State::OCCUPIED);
    EXPECT_EQ(StateOf(5), State::WARING);
    // Wins in it still move the bars.
    Map().UpdateLevel(56, 51, 60);
    EXPECT_NEAR(Lose().Fill(), 5.0f / 9.0f, 1e-6f);
    // Its last level has no area after it to fly to.
    Map().UpdateLevel(60, 51, 60);
    Map().OpenMap();
    h.AdvanceGameTime(2.0);
    EXPECT_FALSE(Map().Unlocking());
    EXPECT_EQ(Map().currentMap, 5);
    EXPECT_EQ(StateOf(5), State::WARING);
}

TEST_F(WorldMapTest, ReachingTheLastAreaEndsItsBarsOnTheMapsCrown) {
    Map().InitWorldMap(50, 41, 50, 4);
    Map().UpdateLevel(50, 41, 50);
    UnlockNext();
    EXPECT_EQ(Map().currentMap, 5);
    EXPECT_EQ(Lose().begin->sprite, WorldMapScreen::AreaPicture(5));
    EXPECT_EQ(Lose().end->sprite, Map().lastPicture);
    EXPECT_FALSE(Map().lastPicture.empty());
}

TEST_F(WorldMapTest, AnAreaOfOneLevelIsDoneOnceItIsWon) {
    EXPECT_FLOAT_EQ(WorldMap::Fraction(7, 7, 7), 1.0f);
    EXPECT_FLOAT_EQ(WorldMap::Fraction(6, 7, 7), 0.0f);
    EXPECT_FLOAT_EQ(WorldMap::Fraction(1, 1, 10), 0.0f);
    EXPECT_FLOAT_EQ(WorldMap::Fraction(10, 1, 10), 1.0f);
}

// A mover between two points on the arc, again and again.
void BuildMoverScene(engine::Scene& scene) {
    engine::SceneObject* a = scene.CreateObject("start");
    a->transform().SetPosition({0, 0, 0});
    engine::SceneObject* b = scene.CreateObject("finish");
    b->transform().SetPosition({0, 0, 4});
    auto* mover = scene.CreateObject("mover")->AddComponent<MoveParabol>();
    mover->startPos = a;
    mover->finishPos = b;
}

TEST(MoveParabolTest, FliesOverTheArcUpwardsLandsAtTheFinishAndFliesAgainAfterASecond) {
    engine::Engine::RegisterScene(0, "mover", BuildMoverScene);
    engine::Harness h;
    h.Launch();
    auto* mover = h.GetScene().Find<MoveParabol>();
    engine::Transform& t = mover->transform();
    ArcFlight f;
    f.finish = {0, 0, 4};
    const double flight = f.FlightTime() / f.speed;
    float top = 0;
    while (mover->flights == 0 && h.GameTime() < 10) {
        top = std::max(top, t.Position().y);
        h.StepFrame();
    }
    ASSERT_EQ(mover->flights, 1);
    EXPECT_NEAR(h.GameTime(), ArcFlight::kLeadIn + flight, 0.05);
    EXPECT_NEAR(top, 4.0f * std::tan(30.0f * 3.14159265f / 180.0f) / 4.0f, 0.03f);
    EXPECT_NEAR(t.Position().z, 4.0f, 0.1f);
    EXPECT_NEAR(t.Position().y, 0.0f, 0.05f);
    h.AdvanceGameTime(MoveParabol::kRest + ArcFlight::kLeadIn + flight + 0.1);
    EXPECT_EQ(mover->flights, 2);
    engine::Engine::ClearSceneRegistry();
}

// The real game: the win popup's close after an area's last level, the map, and the way back.
class WorldMapInGame : public gamesupport::GameOnTempSave {
protected:
    UIManager& UI() { return *h->GetScene().Find<UIManager>(); }
    DataManager& Data() { return *h->GetScene().Find<DataManager>(); }
    WorldMap& Map() { return *h->GetScene().Find<WorldMap>(); }
};

TEST_F(WorldMapInGame, ClosingTheWinPopupAfterAnAreaOpensTheMapAndItsCloseReturnsToTheMainScreen) {
    // Level 20 ends the second area (11-20).
    Start(20);
    EXPECT_EQ(Map().currentMap, 1);
    EXPECT_FLOAT_EQ(Map().process[WorldMap::kLoseBar]->Fill(), 1.0f);
    EXPECT_EQ(Map().destinations[0]->state, DestinationState::OCCUPIED);
    EXPECT_EQ(Map().destinations[1]->state, DestinationState::WARING);

    // Won, as the referee passes it, and the level reloaded with the win popup.
    Data().PassLevel();
    EXPECT_TRUE(Map().IsNewMap());
    EXPECT_EQ(Data().GetCurrentLevel(), 21);
    UI().SetUIGameStop("21", 1, "0", false);
    Seconds(1.7);
    EXPECT_TRUE(Visible("go_WinPopup"));
    EXPECT_TRUE(Visible("process_Win"));
    EXPECT_FALSE(Visible("btn_OpenMap"));

    // The area's last level pays a free chest over the popup; its claim goes on as the popup's close.
    Seconds(1.0);
    Tap("g_ClaimSingle/btn_Claim");
    EXPECT_TRUE(Map().IsOpen());
    Seconds(0.3);
    EXPECT_TRUE(Visible("pop_WorldMap"));
    EXPECT_TRUE(Visible("go_WinPopup")) << "the map opens over the win popup";
    EXPECT_FALSE(Visible("win_rays"));
    EXPECT_FALSE(Map().Flying());
    Seconds(0.5);
    EXPECT_TRUE(Map().Flying());
    ASSERT_TRUE(h->RunUntil([&] { return !Map().Unlocking(); }, 10.0));
    EXPECT_EQ(Map().currentMap, 2);
    EXPECT_EQ(Map().destinations[2]->state, DestinationState::WAR);
    EXPECT_FLOAT_EQ(Map().process[WorldMap::kLoseBar]->Fill(), 0.0f);
    EXPECT_FLOAT_EQ(Map().process[WorldMap::kWinBar]->Fill(), 0.0f);

    Tap("btn_CloseMap");
    EXPECT_FALSE(Map().IsNewMap());
    Seconds(0.4);
    EXPECT_FALSE(Visible("pop_WorldMap"));
    EXPECT_FALSE(Visible("go_WinPopup"));
    EXPECT_TRUE(Visible("Btn_Fight"));
}

} // namespace
