/*
 * Builds the battle's overlay screens as hidden object trees under one canvas and hands their
 * roots, labels and some of their buttons to UIManager through its fields. Nothing here decides
 * when a screen appears: UIManager's flows use the stored pointers, and the buttons call back into
 * UIManager or the WorldMap. Small helpers make the shared parts, and one builder per screen puts
 * them together. UIManager and WorldMap must both exist before Build runs, because their instances
 * are dereferenced while the trees are made.
 */
#include "scenes/screens/BattleScreens.h"

#include <string>

#include "battle/UnitClass.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "inventory/TypeInventory.h"
#include "inventory/WeaponManager.h"
#include "rewards/WorldMap.h"
#include "scenes/screens/WorldMapScreen.h"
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
// The world map control of the result popups, top right.
const Vec2 kMapButtonPos{410, 800};

// An item's tile pictures, set when its popup shows: the inventory's pictures are ready only by then.
class ItemArt : public engine::Component {
public:
    // Passed unchanged to the manager's picture lookups. The reward popup sets the id and leaves
    // the level at 0.
    int id = 0;
    int level = 0;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;

    // Pictures are looked up again on each enable. With no manager, or with a picture not bound
    // yet, that part is skipped and whatever sprite was there stays.
    void OnEnable() override {
        const WeaponManager* wm = WeaponManager::Instance();
        if (!wm) return;
        if (background) background->sprite = wm->GetColor(id, level, TypeInventory::Slot);
        if (icon) icon->sprite = wm->GetSprite(id, level, false);
    }
};

// A full-screen popup root with its dim, hidden until a flow shows it.
engine::SceneObject* Screen(engine::Scene& scene, engine::SceneObject* canvas, const std::string& name,
                            float dim = 0.7f) {
    engine::SceneObject* root = widgets::Fill(scene, canvas, name);
    auto* shade = widgets::Fill(scene, root, name + "_dim")->AddComponent<engine::Image>();
    shade->color = {0, 0, 0, dim};
    // The root goes inactive before the caller adds its body, so the win and lose trees are filled
    // while hidden. The popups made with MakePopup are hidden at the end of their builders
    // instead.
    root->SetActive(false);
    return root;
}

// A button with an icon left of its label (a price in gems, a video).
engine::Button* IconButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           Vec2 pos, Vec2 size, const std::string& label, const std::string& icon,
                           ButtonKind kind, std::function<void()> onClick) {
    engine::Button* b = widgets::LabelButton(scene, parent, name, pos, size, label, kind, std::move(onClick));
    // The icon scales with the button's height and its left edge stays 36 units inside the button.
    // For a 560 x 160 button the side is 99.2 and the centre is at x = -280 + 49.6 + 36 = -194.4.
    const float side = size.y * 0.62f;
    widgets::Picture(scene, &b->Owner(), name + "_icon", {-size.x * 0.5f + side * 0.5f + 36, 4}, {side, side},
                     icon);
    return b;
}

// The result banner over rays, with the gold the battle paid on a card below it.
engine::SceneObject* ResultHeader(engine::Scene& scene, engine::SceneObject* root, const std::string& name,
                                  const std::string& title, engine::Vec4 tint, bool rays) {
    engine::SceneObject* header = widgets::Node(scene, root, name + "_header", {0, 300}, {1080, 900});
    // The rays get their name from the header's, so "win" gives "win_rays"; BuildWinPopup finds
    // them by that name. With rays false no such object exists.
    if (rays)
        widgets::Picture(scene, header, name + "_rays", {0, 60}, {980, 980}, "rays", Hex(0xFFE27A, 0.35f));
    widgets::OutlinedLabel(scene, header, name + "_title", {0, 330}, {1000, 170}, title, 120, tint);
    return header;
}

// Returns the amount label, not the card, so that the caller can store it where UIManager writes
// the earned gold. The label takes the plain name while the card, caption and coin add suffixes to
// it; the "0" is a starting text.
engine::Text* GoldCard(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, Vec2 pos) {
    engine::Image* card =
        widgets::Picture(scene, parent, name + "_card", pos, {720, 300}, "panel", widgets::color::Panel());
    widgets::Label(scene, &card->Owner(), name + "_caption", {0, 96}, {640, 56}, "GOLD EARNED", 40, kSoft);
    widgets::Picture(scene, &card->Owner(), name + "_coin", {-150, -30}, {150, 150}, "coin");
    return widgets::OutlinedLabel(scene, &card->Owner(), name, {70, -30}, {380, 130}, "0", 96, kVictory, 5);
}

// The banner sits on a plain node instead of a Screen root, so it has no dim over the battle. The
// motion is given the ribbon as its moving part, and the label is the ribbon's child and goes with
// it.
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

// Holds two layouts that share the same places: the gold card or the chest offer, x3Gold or chest,
// CONTINUE or NO THANKS. It starts with the gold layout, and the chest parts and the free spin are
// switched off. Code that shows one of a pair must hide the other, or they overlap.
void BuildWinPopup(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    engine::SceneObject* root = Screen(scene, canvas, "go_WinPopup");
    engine::SceneObject* body = widgets::Node(scene, root, "go_WinPopup_body", {0, 0}, {1080, 1920});
    ResultHeader(scene, body, "win", "VICTORY", kVictory, true);
    WorldMap* map = WorldMap::Instance();
    // The lookup goes by name, so it has to come after ResultHeader has made the rays. Renaming
    // the "win" header breaks it without a compile error.
    map->g_WinBloomLight = scene.FindObject("win_rays", true);
    // The click handler keeps a copy of the map pointer, so the WorldMap has to live as long as
    // this button can be pressed.
    WorldMapScreen::BuildBar(scene, body, "process_Win", {0, 455}, ProcessWorldMap::UI::Win, "btn_OpenMap",
                             kMapButtonPos, [map] { map->OpenMap(); });
    // The balance the gold is counted into, where the HUD's counter stands.
    ui.txt_GoldInShop.emplace_back(
        widgets::Counter(scene, body, "win_GoldCounter", {0, 820}, {360, 90}, "coin", "0"));

    // The wrapper node lets the whole gold card be switched off through one pointer when the chest
    // offer takes its place.
    engine::SceneObject* goldIcon = widgets::Node(scene, body, "g_WinGoldIcon", {0, 150}, {720, 300});
    ui.levelGoldWin = GoldCard(scene, goldIcon, "levelGoldWin", {0, 0});
    ui.g_WinGoldIcon = goldIcon;

    // The video chest, in the gold card's place: watch to open, or take the gold and go on.
    engine::SceneObject* chestOffer = widgets::Node(scene, body, "g_WinChestOffer", {0, 150}, {720, 300});
    widgets::Picture(scene, chestOffer, "g_WinChest_glow", {0, 20}, {420, 420}, "glow", Hex(0xFF8C1F, 0.55f));
    widgets::Picture(scene, chestOffer, "g_WinChest", {0, 30}, {300, 300}, "chest", Hex(0xFF8C1F));
    engine::Image* chestPill = widgets::Picture(scene, chestOffer, "g_WinChest_pill", {0, -150}, {440, 72},
                                                "bar", Hex(0x15161F, 0.85f));
    widgets::Label(scene, &chestPill->Owner(), "g_WinChest_label", {0, 0}, {420, 64}, "BONUS CHEST", 44,
                   kVictory);
    ui.g_WinChestOffer = chestOffer;
    chestOffer->SetActive(false);

    // Button positions are relative to this node, 330 below the body's centre: CONTINUE at -80 is
    // at -410 on the body, and the free spin at -370 is at -700.
    engine::SceneObject* buttons = widgets::Node(scene, body, "go_WinPopup_buttons", {0, -330}, {1080, 600});
    // Capturing ui by reference binds the UIManager itself and not this function's parameter, so
    // the handler stays valid after the builder returns, for as long as the manager lives. The
    // other handlers with [&ui] rely on the same rule.
    ui.x3Gold = IconButton(scene, buttons, "x3Gold", {0, 120}, {560, 160}, "x3 GOLD", "video",
                           ButtonKind::Video, [&ui] { ui.X3GoldByVideo(); });
    ui.chest = IconButton(scene, buttons, "chest", {0, 120}, {620, 160}, "OPEN CHEST", "video",
                          ButtonKind::Video, [&ui] { ui.OpenVideoChest(); });
    ui.chest->Owner().SetActive(false);
    ui.btn_CloseWinPopup =
        widgets::LabelButton(scene, buttons, "btn_CloseWinPopup", {0, -80}, {560, 160}, "CONTINUE",
                             ButtonKind::Primary, [&ui] { ui.CloseWinPopup(); });
    // Ends the popup through the same call as CONTINUE; the two differ in wording, size and style.
    ui.noThanks = widgets::LabelButton(scene, buttons, "noThanks", {0, -80}, {360, 110}, "NO THANKS",
                                       ButtonKind::Danger, [&ui] { ui.CloseWinPopup(); });
    ui.noThanks->Owner().SetActive(false);
    // The win wheel's free spin, below the way on (the wheel returns here).
    ui.btn_OpenSpinWin = IconButton(scene, buttons, "btn_OpenSpinWin", {0, -370}, {560, 150}, "FREE SPIN",
                                    "wheel", ButtonKind::Secondary, [&ui] { ui.OpenSpinWinPopup(); });
    ui.btn_OpenSpinWin->Owner().SetActive(false);

    // The win popup's motion is the one kept in UIManager; the other builders add theirs and drop
    // the returned pointer.
    ui.winPopupAnim = widgets::AddPopupMotion(root, body);
    ui.go_WinPopup = root;
}

// Same frame as the win popup, without rays and with a single layout, so the gold card goes
// straight on the body with no wrapper to switch. Its bar is built for the Lose variant and its
// map button calls OpenMapWhenLose, not OpenMap.
void BuildLosePopup(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    engine::SceneObject* root = Screen(scene, canvas, "losePopup");
    engine::SceneObject* body = widgets::Node(scene, root, "losePopup_body", {0, 0}, {1080, 1920});
    ResultHeader(scene, body, "lose", "DEFEAT", kDefeat, false);
    widgets::Picture(scene, body, "lose_skull", {0, 440}, {220, 220}, "skull", Hex(0xE6E8EE));
    ui.levelGoldLose = GoldCard(scene, body, "levelGoldLose", {0, 120});
    widgets::Label(scene, body, "lose_tip", {0, -110}, {860, 110},
                   "Merge and upgrade your heroes, then try again!", 40, kSoft);
    WorldMap* map = WorldMap::Instance();
    WorldMapScreen::BuildBar(scene, body, "process_Lose", {0, -260}, ProcessWorldMap::UI::Lose,
                             "btn_OpenMapWhenLose", kMapButtonPos, [map] { map->OpenMapWhenLose(); });
    ui.btn_CloseLosePopup =
        widgets::LabelButton(scene, body, "btn_CloseLosePopup", {0, -470}, {560, 160}, "TRY AGAIN",
                             ButtonKind::Primary, [&ui] { ui.CloseLosePopup(); });
    widgets::AddPopupMotion(root, body);
    ui.losePopup = root;
}

void BuildContinueOffer(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    // The close name and handler are empty: the player answers through the three buttons, and
    // refusing is a flow of its own in UIManager.
    widgets::Popup p =
        widgets::MakePopup(scene, canvas, "pop_SpawnAfterLose", {880, 1120}, {0, 40}, "CONTINUE?", "", {});
    widgets::Picture(scene, p.panel, "spawn_rays", {0, 170}, {520, 520}, "rays", Hex(0xFFE27A, 0.3f));
    widgets::Picture(scene, p.panel, "spawn_hero", {0, 190}, {260, 260}, "hero_0_0");
    widgets::OutlinedLabel(scene, p.panel, "spawn_amount", {150, 90}, {220, 110}, "+20", 88, kVictory, 5);
    widgets::Label(scene, p.panel, "spawn_text", {0, -20}, {780, 110},
                   "Your heroes fell. Call 20 more to fight on!", 40, kSoft);
    // The price and the hero counts on this popup are plain text. The handlers pass no amounts, so
    // a change of price or count has to be made in UIManager as well as in these labels.
    IconButton(scene, p.panel, "btn_Spawn20AfterLoseBy30Gem", {0, -160}, {560, 160}, "30", "gem",
               ButtonKind::Primary, [&ui] { ui.Spawn20AfterLoseBy30Gem(); });
    IconButton(scene, p.panel, "btn_Spawn10AfterLoseByVideo", {0, -330}, {560, 140}, "+10 FREE", "video",
               ButtonKind::Video, [&ui] { ui.Spawn10AfterLoseByVideo(); });
    widgets::LabelButton(scene, p.panel, "btn_RefuseContinueLevelWithSuppoter", {0, -470}, {340, 110},
                         "NO THANKS", ButtonKind::Danger, [&ui] { ui.RefuseContinueLevelWithSuppoter(); });
    widgets::AddPopupMotion(p.root, p.panel);
    p.root->SetActive(false);
    ui.pop_SpawnAfterLose = p.root;
}

void BuildPause(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    // No close control is requested here either; RESUME and RESTART are the two ways on.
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
    // The one popup in these screens that asks for a close button with its own handler, so the
    // offer can be dismissed without choosing gems or video.
    widgets::Popup p = widgets::MakePopup(scene, canvas, "pop_X2ManaSpd", {860, 1040}, {0, 0}, "DOUBLE MANA",
                                          "btn_CloseX2ManaSpdPopup", [&ui] { ui.CloseX2ManaSpdPopup(); });
    widgets::Picture(scene, p.panel, "x2_glow", {0, 170}, {420, 420}, "glow", Hex(0x3FA9F5, 0.6f));
    widgets::Picture(scene, p.panel, "x2_bolt", {0, 170}, {240, 240}, "bolt", Hex(0x3FA9F5));
    widgets::OutlinedLabel(scene, p.panel, "x2_label", {130, 90}, {200, 110}, "x2", 88,
                           widgets::color::White(), 5);
    // The factor and the duration are fixed text and must be kept in step with what the two
    // handlers grant.
    widgets::Label(scene, p.panel, "x2_text", {0, -40}, {760, 110},
                   "Mana refills twice as fast for 10 minutes", 40, kSoft);
    IconButton(scene, p.panel, "btn_X2ManaBy50Gems", {0, -220}, {560, 160}, "50", "gem", ButtonKind::Primary,
               [&ui] { ui.X2ManaBy50Gems(); });
    IconButton(scene, p.panel, "btn_X2ManaByVideo", {0, -390}, {560, 130}, "FREE", "video", ButtonKind::Video,
               [&ui] { ui.X2ManaByVideo(); });
    widgets::AddPopupMotion(p.root, p.panel);
    p.root->SetActive(false);
    ui.pop_X2ManaSpd = p.root;
}

void BuildWinReward(engine::Scene& scene, engine::SceneObject* canvas, UIManager& ui) {
    widgets::Popup p =
        widgets::MakePopup(scene, canvas, "pop_WinReward", {860, 960}, {0, 0}, "NEW HERO!", "", {});
    widgets::Picture(scene, p.panel, "reward_rays", {0, 170}, {640, 640}, "rays", Hex(0xFFE27A, 0.4f));
    widgets::ItemTile tile =
        widgets::MakeItemTile(scene, p.panel, "reward_tile", {0, 170}, 300, "slot_frame", "");
    // The tile comes with lock parts; both are switched off so that the reward shows as an owned
    // item.
    tile.lock->SetActive(false);
    tile.lockFront->SetActive(false);
    // The component sits on the popup's root, so showing the popup enables it and fills in the
    // tile's pictures.
    auto* art = p.root->AddComponent<ItemArt>();
    art->id = UIManager::kWinRewardHeroId;
    art->background = tile.background;
    art->icon = tile.icon;
    // Hero item ids run on from MIN_ID_CHARACTER in the order of UnitClass, so the difference is
    // the class: an id three above the minimum gives the enum value 3. Reordering either side
    // would put the wrong name under the picture.
    const UnitClass hero =
        static_cast<UnitClass>(UIManager::kWinRewardHeroId - WeaponManager::MIN_ID_CHARACTER);
    widgets::OutlinedLabel(scene, p.panel, "reward_name", {0, -50}, {760, 100}, std::string(ToString(hero)),
                           80, kVictory, 5);
    widgets::Label(scene, p.panel, "reward_text", {0, -140}, {760, 70}, "A new hero joins your inventory!",
                   40, kSoft);
    widgets::LabelButton(scene, p.panel, "btn_CloseWinReward", {0, -320}, {520, 160}, "CLAIM",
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
    // The builders don't look up one another's objects; what they share is this canvas and the
    // manager.
    BuildWaveBanner(scene, canvas, *ui);
    BuildWinPopup(scene, canvas, *ui);
    BuildLosePopup(scene, canvas, *ui);
    BuildContinueOffer(scene, canvas, *ui);
    BuildPause(scene, canvas, *ui);
    BuildX2Mana(scene, canvas, *ui);
    BuildWinReward(scene, canvas, *ui);
}

} // namespace BattleScreens
