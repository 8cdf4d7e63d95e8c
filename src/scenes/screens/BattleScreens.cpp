#include "scenes/screens/BattleScreens.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "inventory/WeaponManager.h"
#include "scenes/ui/Motion.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace BattleScreens {

namespace {
using engine::Vec2;
using widgets::ButtonKind;
using widgets::color::Hex;

const engine::Vec4 kVictory = Hex(0xFFC729);
const engine::Vec4 kDefeat = Hex(0xE63333);
const engine::Vec4 kSoft = Hex(0xFFFFFF, 0.85f);

// A full-screen popup root with its dim, hidden until a flow shows it.
engine::SceneObject* Screen(engine::Scene& scene, engine::SceneObject* canvas, const std::string& name,
                            float dim = 0.7f) {
    engine::SceneObject* root = widgets::Fill(scene, canvas, name);
    auto* shade = widgets::Fill(scene, root, name + "_dim")->AddComponent<engine::Image>();
    shade->color = {0, 0, 0, dim};
    root->SetActive(false);
    return root;
}

// A button with an icon left of its label (a price in gems, a video).
engine::Button* IconButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           Vec2 pos, Vec2 size, const std::string& label, const std::string& icon,
                           ButtonKind kind, std::function<void()> onClick) {
    engine::Button* b = widgets::LabelButton(scene, parent, name, pos, size, label, kind, std::move(onClick));
    const float side = size.y * 0.62f;
    widgets::Picture(scene, &b->Owner(), name + "_icon", {-size.x * 0.5f + side * 0.5f + 36, 4}, {side, side},
                     icon);
    return b;
}

// The result banner over rays, with the gold the battle paid on a card below it.
engine::SceneObject* ResultHeader(engine::Scene& scene, engine::SceneObject* root, const std::string& name,
                                  const std::string& title, engine::Vec4 tint, bool rays) {
    engine::SceneObject* header = widgets::Node(scene, root, name + "_header", {0, 300}, {1080, 900});
    if (rays)
        widgets::Picture(scene, header, name + "_rays", {0, 60}, {980, 980}, "rays", Hex(0xFFE27A, 0.35f));
    widgets::OutlinedLabel(scene, header, name + "_title", {0, 330}, {1000, 170}, title, 120, tint);
    return header;
}

engine::Text* GoldCard(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, Vec2 pos) {
    engine::Image* card =
        widgets::Picture(scene, parent, name + "_card", pos, {720, 300}, "panel", widgets::color::Panel());
    widgets::Label(scene, &card->Owner(), name + "_caption", {0, 96}, {640, 56}, "GOLD EARNED", 40, kSoft);
    widgets::Picture(scene, &card->Owner(), name + "_coin", {-150, -30}, {150, 150}, "coin");
    return widgets::OutlinedLabel(scene, &card->Owner(), name, {70, -30}, {380, 130}, "0", 96, kVictory, 5);
}

void BuildWaveBanner(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    engine::SceneObject* root = widgets::Node(scene, canvas, "go_WaveCaution", {0, 330}, {1080, 260});
    engine::Image* ribbon = widgets::Picture(scene, root, "go_WaveCaution_ribbon", {0, 0}, {940, 230},
                                             "ribbon", Hex(0xE63333, 0.92f));
    ui.txt_WaveCaution = widgets::OutlinedLabel(scene, &ribbon->Owner(), "txt_WaveCaution", {0, 18},
                                                {900, 160}, "WAVE 1", 120, widgets::color::White());
    widgets::AddPopupMotion(root, &ribbon->Owner());
    root->SetActive(false);
    ui.go_WaveCaution = root;
}

void BuildWinPopup(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    engine::SceneObject* root = Screen(scene, canvas, "go_WinPopup");
    engine::SceneObject* body = widgets::Node(scene, root, "go_WinPopup_body", {0, 0}, {1080, 1920});
    ResultHeader(scene, body, "win", "VICTORY", kVictory, true);
    // The balance the gold is counted into, where the HUD's counter stands.
    ui.txt_GoldInShop.emplace_back(
        widgets::Counter(scene, body, "win_GoldCounter", {0, 820}, {360, 90}, "coin", "0"));

    engine::SceneObject* goldIcon = widgets::Node(scene, body, "g_WinGoldIcon", {0, 150}, {720, 300});
    ui.levelGoldWin = GoldCard(scene, goldIcon, "levelGoldWin", {0, 0});
    ui.g_WinGoldIcon = goldIcon;

    engine::SceneObject* chestOffer = widgets::Node(scene, body, "g_WinChestOffer", {0, 150}, {720, 300});
    widgets::Picture(scene, chestOffer, "g_WinChest", {0, 0}, {260, 260}, "chest");
    ui.g_WinChestOffer = chestOffer;
    chestOffer->SetActive(false);

    engine::SceneObject* buttons = widgets::Node(scene, body, "go_WinPopup_buttons", {0, -330}, {1080, 600});
    ui.x3Gold = IconButton(scene, buttons, "x3Gold", {0, 120}, {560, 160}, "x3 GOLD", "video",
                           ButtonKind::Video, [&ui] { ui.X3GoldByVideo(); });
    ui.chest =
        IconButton(scene, buttons, "chest", {0, 120}, {560, 160}, "OPEN", "video", ButtonKind::Video, {});
    ui.chest->Owner().SetActive(false);
    ui.btn_CloseWinPopup =
        widgets::LabelButton(scene, buttons, "btn_CloseWinPopup", {0, -80}, {560, 160}, "CONTINUE",
                             ButtonKind::Primary, [&ui] { ui.CloseWinPopup(); });
    ui.noThanks = widgets::LabelButton(scene, buttons, "noThanks", {0, -240}, {320, 100}, "NO THANKS",
                                       ButtonKind::Danger, [&ui] { ui.CloseWinPopup(); });
    ui.noThanks->Owner().SetActive(false);

    ui.winPopupAnim = widgets::AddPopupMotion(root, body);
    ui.go_WinPopup = root;
}

void BuildLosePopup(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    engine::SceneObject* root = Screen(scene, canvas, "losePopup");
    engine::SceneObject* body = widgets::Node(scene, root, "losePopup_body", {0, 0}, {1080, 1920});
    ResultHeader(scene, body, "lose", "DEFEAT", kDefeat, false);
    widgets::Picture(scene, body, "lose_skull", {0, 440}, {220, 220}, "skull", Hex(0xE6E8EE));
    ui.levelGoldLose = GoldCard(scene, body, "levelGoldLose", {0, 120});
    widgets::Label(scene, body, "lose_tip", {0, -110}, {860, 110},
                   "Merge and upgrade your heroes, then try again!", 40, kSoft);
    ui.btn_CloseLosePopup =
        widgets::LabelButton(scene, body, "btn_CloseLosePopup", {0, -410}, {560, 160}, "TRY AGAIN",
                             ButtonKind::Primary, [&ui] { ui.CloseLosePopup(); });
    widgets::AddPopupMotion(root, body);
    ui.losePopup = root;
}

void BuildContinueOffer(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    widgets::Popup p =
        widgets::MakePopup(scene, canvas, "pop_SpawnAfterLose", {880, 1000}, {0, 40}, "CONTINUE?", "", {});
    widgets::Picture(scene, p.panel, "spawn_rays", {0, 170}, {520, 520}, "rays", Hex(0xFFE27A, 0.3f));
    widgets::Picture(scene, p.panel, "spawn_hero", {0, 190}, {260, 260}, "person", Hex(0x4080F2));
    widgets::OutlinedLabel(scene, p.panel, "spawn_amount", {150, 90}, {220, 110}, "+20", 88, kVictory, 5);
    widgets::Label(scene, p.panel, "spawn_text", {0, -20}, {780, 110},
                   "Your heroes fell. Call 20 more to fight on!", 40, kSoft);
    IconButton(scene, p.panel, "btn_Spawn20AfterLoseBy30Gem", {0, -190}, {560, 160}, "30", "gem",
               ButtonKind::Primary, [&ui] { ui.Spawn20AfterLoseBy30Gem(); });
    widgets::LabelButton(scene, p.panel, "btn_RefuseContinueLevelWithSuppoter", {0, -370}, {340, 110},
                         "NO THANKS", ButtonKind::Danger, [&ui] { ui.RefuseContinueLevelWithSuppoter(); });
    widgets::AddPopupMotion(p.root, p.panel);
    p.root->SetActive(false);
    ui.pop_SpawnAfterLose = p.root;
}

void BuildPause(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    widgets::Popup p = widgets::MakePopup(scene, canvas, "pop_Pause", {800, 760}, {0, 0}, "PAUSED", "", {});
    widgets::Picture(scene, p.panel, "pause_icon", {0, 150}, {170, 170}, "pause", widgets::color::White());
    widgets::LabelButton(scene, p.panel, "btn_ClosePausePopup", {0, -50}, {520, 160}, "RESUME",
                         ButtonKind::Primary, [&ui] { ui.ClosePausePopup(); });
    widgets::LabelButton(scene, p.panel, "btn_ResetGameImmidiately", {0, -240}, {520, 140}, "RESTART",
                         ButtonKind::Secondary, [&ui] { ui.ResetGameImmidiately(); });
    widgets::AddPopupMotion(p.root, p.panel);
    p.root->SetActive(false);
    ui.pop_Pause = p.root;
}

void BuildX2Mana(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    widgets::Popup p = widgets::MakePopup(scene, canvas, "pop_X2ManaSpd", {860, 900}, {0, 0}, "DOUBLE MANA",
                                          "btn_CloseX2ManaSpdPopup", [&ui] { ui.CloseX2ManaSpdPopup(); });
    widgets::Picture(scene, p.panel, "x2_glow", {0, 170}, {420, 420}, "glow", Hex(0x3FA9F5, 0.6f));
    widgets::Picture(scene, p.panel, "x2_bolt", {0, 170}, {240, 240}, "bolt", Hex(0x3FA9F5));
    widgets::OutlinedLabel(scene, p.panel, "x2_label", {130, 90}, {200, 110}, "x2", 88,
                           widgets::color::White(), 5);
    widgets::Label(scene, p.panel, "x2_text", {0, -40}, {760, 110},
                   "Mana refills twice as fast for 10 minutes", 40, kSoft);
    IconButton(scene, p.panel, "btn_X2ManaBy50Gems", {0, -240}, {560, 160}, "50", "gem", ButtonKind::Primary,
               [&ui] { ui.X2ManaBy50Gems(); });
    widgets::AddPopupMotion(p.root, p.panel);
    p.root->SetActive(false);
    ui.pop_X2ManaSpd = p.root;
}

void BuildWinReward(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    widgets::Popup p =
        widgets::MakePopup(scene, canvas, "pop_WinReward", {860, 940}, {0, 0}, "NEW HERO!", "", {});
    widgets::Picture(scene, p.panel, "reward_rays", {0, 150}, {620, 620}, "rays", Hex(0xFFE27A, 0.4f));
    const std::string icon = WeaponManager::Instance()->GetSprite(UIManager::kWinRewardHeroId, 0, false);
    widgets::Picture(scene, p.panel, "reward_icon", {0, 150}, {300, 300}, icon.empty() ? "person" : icon);
    widgets::Label(scene, p.panel, "reward_text", {0, -90}, {760, 110}, "A new hero joins your inventory!",
                   40, kSoft);
    widgets::LabelButton(scene, p.panel, "btn_CloseWinReward", {0, -290}, {520, 160}, "CLAIM",
                         ButtonKind::Primary, [&ui] { ui.CloseWinReward(); });
    widgets::AddPopupMotion(p.root, p.panel);
    p.root->SetActive(false);
    ui.pop_WinReward = p.root;
}
} // namespace

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    engine::SceneObject* canvas = scene.CreateObject("BattleScreensCanvas");
    // Over the battle row and the HUD; the notice panel stays above.
    canvas->AddComponent<engine::Canvas>()->sortOrder = 40;
    BuildWaveBanner(scene, canvas, *ui);
    BuildWinPopup(scene, canvas, *ui);
    BuildLosePopup(scene, canvas, *ui);
    BuildContinueOffer(scene, canvas, *ui);
    BuildPause(scene, canvas, *ui);
    BuildX2Mana(scene, canvas, *ui);
    BuildWinReward(scene, canvas, *ui);
}

} // namespace BattleScreens
