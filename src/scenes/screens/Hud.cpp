/*
 * Builds the battle HUD under the UIManager's GameUI object: timer, versus bar, wave dots, gold
 * counter, pause button and small notices. The parts that appear during a battle start inactive,
 * and pointers to them go into the UIManager, which can then show and update them. The timer
 * differs in that animator triggers switch it on and off. GameUI and gamePlayAnim must be set
 * before Build runs, since both are read while building.
 */
#include "scenes/screens/Hud.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/ui/Widgets.h"
#include "ui/Btn_MainScene.h"
#include "ui/UIManager.h"

namespace Hud {

namespace {
using engine::Vec2;
using widgets::color::Hex;

// The timer, gold counter and pause button share this height; the versus bar and the wave dots sit
// in rows below it.
constexpr float kTopY = 856;
constexpr float kVsY = 742;
constexpr float kDotsY = 668;
constexpr float kVsWidth = 782; // the marker slides over this width
// Raising this adds layouts by itself, but a row takes 64 units per dot and its parent is 600
// wide, so nine dots (576) are the most that fit.
constexpr int kMostWaves = 6;
constexpr float kDotPitch = 64;

void BuildTimer(engine::Scene& scene, UIManager& ui, engine::SceneObject* hud) {
    engine::Image* watch =
        widgets::Picture(scene, hud, "g_Watch", {0, kTopY}, {300, 96}, "bar", Hex(0x15161F, 0.85f));
    widgets::Picture(scene, &watch->Owner(), "img_Watch", {-112, 0}, {88, 88}, "clock",
                     widgets::color::White());
    ui.txt_LvTime = widgets::Label(scene, &watch->Owner(), "txt_LvTime", {30, 0}, {220, 90}, "01:30", 60);
    // The timer comes in and leaves with its triggers.
    auto* reactions = ui.GameUI->AddComponent<widgets::TriggerActions>();
    reactions->animator = ui.gamePlayAnim;
    // The handlers keep this raw pointer, so the watch must live as long as the listener on GameUI
    // does.
    engine::SceneObject* w = &watch->Owner();
    reactions->On("WatchComeIn", [w] { w->SetActive(true); });
    reactions->On("WatchComeOut", [w] { w->SetActive(false); });
    w->SetActive(false);
}

void BuildVersusBar(engine::Scene& scene, UIManager& ui, engine::SceneObject* hud) {
    engine::SceneObject* bar = widgets::Node(scene, hud, "vsBar", {0, kVsY}, {kVsWidth, 48});
    widgets::Picture(scene, bar, "vsBar_track", {0, 0}, {kVsWidth + 12, 60}, "bar", widgets::color::Border());
    widgets::Picture(scene, bar, "vsBar_heroes", {0, 0}, {kVsWidth, 44}, "bar", widgets::color::Secondary());
    engine::Image* enemy =
        widgets::Picture(scene, bar, "enemyBarImg", {0, 0}, {kVsWidth, 44}, "bar", widgets::color::Danger());
    // The enemy bar lies over the full-width hero bar and fills from the right, so the uncovered
    // left part is the heroes' share. At 0.5 the border is at x 0, where the marker starts; at
    // 0.25 it would be at 391 - 195.5 = 195.5.
    enemy->fillDirection = engine::FillDirection::RightToLeft;
    enemy->SetFillAmount(0.5f);
    ui.enemyBarImg = enemy;
    engine::Image* mark =
        widgets::Picture(scene, bar, "vsMarkPos", {0, 2.5f}, {40, 80}, "bar", widgets::color::White());
    ui.vsMarkPos = mark->Owner().GetComponent<engine::RectTransform>();
    ui.vsBar = bar;
    bar->SetActive(false);

    // The sides: heroes on the left, enemies on the right, with the counts at the start.
    engine::Image* heroes = widgets::Picture(scene, hud, "vsMarkPlayer", {-462, kVsY}, {84, 84}, "hero",
                                             widgets::color::Secondary());
    ui.playerCount = widgets::Label(scene, &heroes->Owner(), "playerCount", {0, -66}, {120, 44}, "0", 36);
    engine::Image* enemies =
        widgets::Picture(scene, hud, "vsMarkEnemy", {462, kVsY}, {84, 84}, "skull", widgets::color::Danger());
    ui.enemyCount = widgets::Label(scene, &enemies->Owner(), "enemyCount", {0, -66}, {120, 44}, "0", 36);
    // The side marks are children of the HUD, not of the bar, so hiding the bar leaves them; this
    // list lets them be switched separately.
    ui.vsSideMarks = {&heroes->Owner(), &enemies->Owner()};
    heroes->Owner().SetActive(false);
    enemies->Owner().SetActive(false);
}

// One layout per wave count (2 ... kMostWaves) at index count - 2: dark dots with the lit dot over each.
void BuildWaveDots(engine::Scene& scene, UIManager& ui, engine::SceneObject* hud) {
    engine::SceneObject* dots = widgets::Node(scene, hud, "go_WaveDots", {0, kDotsY}, {600, 60});
    ui.go_WaveDots = dots;
    // Both lists are emptied first, because a second build would otherwise append and break the
    // count - 2 indexing.
    ui.m_Waves.clear();
    ui.m_WaveDots.clear();
    for (int n = 2; n <= kMostWaves; ++n) {
        engine::SceneObject* layout = widgets::Node(scene, dots, "m_Waves_" + std::to_string(n), {0, 0},
                                                    {kDotPitch * static_cast<float>(n), 60});
        WaveDot row;
        for (int w = 0; w < n; ++w) {
            // Centres the row on x 0: two dots stand at -32 and 32, three at -64, 0 and 64.
            const float x = (static_cast<float>(w) - static_cast<float>(n - 1) * 0.5f) * kDotPitch;
            engine::Image* back = widgets::Picture(scene, layout, "waveDot_bg_" + std::to_string(w), {x, 0},
                                                   {44, 44}, "circle", Hex(0x15161F, 0.85f));
            engine::Image* lit = widgets::Picture(scene, &back->Owner(), "waveDot_" + std::to_string(w),
                                                  {0, 0}, {32, 32}, "circle", widgets::color::Gold());
            // Just the lit dot is hidden; the dark one beneath stays visible as a wave not yet
            // marked.
            lit->Owner().SetActive(false);
            row.m_WaveDots.emplace_back(&lit->Owner());
        }
        // The layout and its row of dots are added in the same pass, so one index finds both.
        ui.m_Waves.emplace_back(layout);
        ui.m_WaveDots.push_back(std::move(row));
        // A layout shows when both it and the go_WaveDots parent are active.
        layout->SetActive(false);
    }
    dots->SetActive(false);
}

void BuildGoldAndPause(engine::Scene& scene, UIManager& ui, engine::SceneObject* hud) {
    // Spans x -430 to -170, which leaves 20 units before the timer's left edge at -150.
    engine::SceneObject* gold = widgets::Node(scene, hud, "goldLevelIconGO", {-300, kTopY}, {260, 84});
    // Clear of the safe margin with the coin overlapping the pill's left end, and of the timer.
    ui.levelGold = widgets::Counter(scene, gold, "levelGold", {0, 0}, {260, 84}, "coin", "0");
    ui.goldLevelIconGO = gold;
    gold->SetActive(false);

    // This handler looks the UIManager up at the moment of the press instead of capturing it.
    engine::Button* pause =
        widgets::RoundButton(scene, hud, "Btn_Pause", {416, kTopY}, 124, "pause", widgets::color::Secondary(),
                             [] { UIManager::Instance()->OpenPausePopup(); });
    pause->Owner().AddComponent<Btn_Pause>();
    ui.go_PauseBtn = &pause->Owner();
    pause->Owner().SetActive(false);
}

void BuildNotices(engine::Scene& scene, UIManager& ui, engine::SceneObject* hud) {
    // The wave banner is built with the battle screens.
    engine::Image* cost =
        widgets::Picture(scene, hud, "go_ManaConsume", {0, -560}, {200, 72}, "bar", Hex(0x15161F, 0.85f));
    widgets::Picture(scene, &cost->Owner(), "img_ManaConsume", {-62, 0}, {64, 64}, "bolt", Hex(0x3FA9F5));
    ui.txt_ManaConsume =
        widgets::Label(scene, &cost->Owner(), "txt_ManaConsume", {24, 0}, {130, 64}, "-0", 48, Hex(0x59D9FF));
    ui.go_ManaConsume = &cost->Owner();
    // The animator sits on the pill itself and is set up with the one trigger NoticeManaConsume.
    // The pill starts hidden, so it must be activated for the notice to be seen.
    ui.anim_WeaponPanel = widgets::TriggerAnimator(&cost->Owner(), "anim/WeaponPanel", {"NoticeManaConsume"});
    cost->Owner().SetActive(false);

    ui.txt_BoostedTimeRemaining = widgets::Label(scene, hud, "txt_BoostedTimeRemaining", {-380, -588},
                                                 {220, 48}, "", 36, widgets::color::Gold());
    ui.txt_BoostedTimeRemaining->Owner().SetActive(false);
}
} // namespace

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    engine::SceneObject* hud = widgets::Fill(scene, ui->GameUI.Get(), "g_BattleHud");
    BuildTimer(scene, *ui, hud);
    BuildVersusBar(scene, *ui, hud);
    BuildWaveDots(scene, *ui, hud);
    BuildGoldAndPause(scene, *ui, hud);
    BuildNotices(scene, *ui, hud);
}

} // namespace Hud
