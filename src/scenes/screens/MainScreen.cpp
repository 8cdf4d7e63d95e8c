/*
 * Builds the main screen's object tree in code and hands the parts that change later to the
 * classes that drive them. Build nests GameUI, gamePlayGO and go_IconBar under one canvas, then
 * passes the right parent to each helper in the anonymous namespace. The helpers create widgets
 * and store pointers to them in UIManager, WeaponManager, UIManagers or MessNotice; no balance or
 * timer is computed here, so the texts start as placeholders. The currency group, the network
 * banner and the notice get canvases with higher sort orders and start hidden.
 */
#include "scenes/screens/MainScreen.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "inventory/WeaponManager.h"
#include "scenes/ui/Widgets.h"
#include "ui/BackKey.h"
#include "ui/Btn_MainScene.h"
#include "ui/MessNotice.h"
#include "ui/UIManager.h"
#include "ui/UIManagers.h"

namespace MainScreen {

namespace {
using engine::Vec2;
using widgets::color::Hex;

// Canvas offsets from the centre (1080 x 1920).
constexpr float kTopBarY = 856;
// The ribbon is 150 high, so around 730 it reaches from 655 to 805 and stays below the counters,
// which start at 856 - 42 = 814.
constexpr float kRibbonY = 730;
// The bar and the fight button stand clear of the advert banner strip along the bottom edge (105).
constexpr float kFightY = -470;
// The icons are 160 high and end at -770. Their label pills reach down to -824, still above the
// advert strip, whose top is at -960 + 105 = -855.
constexpr float kIconY = -690;
constexpr float kIconSize = 160;
// Five icons at this pitch have centres from -408 to 408. The 188 wide label pills then keep 16
// units between neighbours, and the outer ones end at 502, inside the half width of 540.
constexpr float kIconPitch = 204;

// Makes one round button of the bottom bar with a caption below it. No click callback is passed,
// so the reaction to a tap is left to the component T, which is added to the button's own object
// and must be constructible without arguments.
template <class T>
engine::Button* IconButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           float x, const std::string& icon, engine::Vec4 tint, const std::string& label) {
    engine::Button* b =
        widgets::RoundButton(scene, parent, name, {x, kIconY}, kIconSize, icon, tint, nullptr);
    b->Owner().AddComponent<T>();
    // The pill is a child of the button, so its offset counts from the button's centre and it
    // moves and hides together with it.
    engine::Image* pill = widgets::Picture(scene, &b->Owner(), name + "_pill", {0, -108}, {188, 52}, "bar",
                                           Hex(0x15161F, 0.85f));
    widgets::Label(scene, &pill->Owner(), name + "_label", {0, 0}, {180, 48}, label, 34);
    return b;
}

// Puts a canvas on a new top-level object. The sort order decides what covers what: the main
// screen has 10, the popups 40, the currency group 45, the rating prompt 50, the network banner 80
// and the notice 90.
engine::Canvas* MakeCanvas(engine::Scene& scene, const std::string& name, int order) {
    auto* c = scene.CreateObject(name)->AddComponent<engine::Canvas>();
    c->sortOrder = order;
    return c;
}

// Both counters are appended to lists because each balance is shown twice: here, and in the group
// over the popups, which BuildGoldCounterGroup appends later. Code that updates a balance has to
// walk the whole list.
void BuildTopBar(engine::Scene& scene, UIManager& ui, engine::SceneObject* bar) {
    engine::Text* gold = widgets::Counter(scene, bar, "txt_Gold", {-268, kTopBarY}, {380, 84}, "gold", "0");
    engine::Text* gem = widgets::Counter(scene, bar, "txt_Gem", {268, kTopBarY}, {380, 84}, "gem", "0");
    ui.txt_GoldInShop.emplace_back(gold);
    ui.txt_GemInShop.emplace_back(gem);
}

// Takes gamePlayGO as parent, not go_IconBar, so the ribbon stays when the icon bar is switched
// off.
void BuildLevelRibbon(engine::Scene& scene, UIManager& ui, engine::SceneObject* parent) {
    engine::Image* ribbon =
        widgets::Picture(scene, parent, "g_LevelLabel", {0, kRibbonY}, {560, 150}, "ribbon", Hex(0xFF8C1F));
    ui.levelTxt = widgets::Label(scene, &ribbon->Owner(), "levelTxt", {0, 14}, {480, 96}, "LEVEL 1", 68);
    ui.go_LevelLabel = &ribbon->Owner();
}

// Builds the fight button with its glow in one group, so that uiFightGO hides both while
// uiFightBtn gives access to the button itself.
void BuildFight(engine::Scene& scene, UIManager& ui, engine::SceneObject* parent) {
    engine::SceneObject* group = widgets::Node(scene, parent, "uiFightGO", {0, kFightY}, {600, 220});
    widgets::Picture(scene, group, "img_FightGlow", {0, 0}, {640, 260}, "glow", Hex(0x4CC74C, 0.45f));
    engine::Button* fight = widgets::LabelButton(scene, group, "Btn_Fight", {0, 0}, {560, 180}, "FIGHT",
                                                 widgets::ButtonKind::Primary, nullptr);
    fight->Owner().AddComponent<Btn_Fight>();
    // The larger font is set on the button's last child, so this must run before anything else is
    // added to the button. The empty test keeps back() from being called on an empty list; if the
    // last child has no Text, the size stays as it was.
    if (auto* label = fight->Owner().Children().empty() ? nullptr : fight->Owner().Children().back())
        if (auto* t = label->GetComponent<engine::Text>()) t->fontSize = 84;
    ui.uiFightGO = group;
    ui.uiFightBtn = fight;
}

// Lays out the bar's backdrop and the five buttons, which are siblings of the backdrop, so their
// positions count from the shared parent.
void BuildIconBar(engine::Scene& scene, UIManager& ui, engine::SceneObject* parent) {
    // 370 high around -775, the strip runs from -590 down to -960, the canvas's bottom edge, and
    // so also lies behind the advert banner.
    engine::Image* strip =
        widgets::Picture(scene, parent, "g_BottomBar", {0, -775}, {1080, 370}, "panel", Hex(0x2A2D3E, 0.92f));
    engine::SceneObject* bar = &strip->Owner();
    (void)bar;
    // Two pitches left of the centre is -408; the buttons follow at -204, 0, 204 and 408, which
    // puts BOXES in the middle.
    const float x0 = -2 * kIconPitch;
    engine::Button* invent = IconButton<Btn_InventPopup>(scene, parent, "Btn_InventPopup", x0, "bag",
                                                         widgets::color::Secondary(), "BAG");
    engine::Button* upgrade = IconButton<Btn_UpgradePopup>(scene, parent, "Btn_UpgradePopup", x0 + kIconPitch,
                                                           "upgrade", widgets::color::Primary(), "HEROES");
    IconButton<Btn_LootBox>(scene, parent, "Btn_LootBox", x0 + 2 * kIconPitch, "chest", Hex(0xFF8C1F),
                            "BOXES");
    IconButton<Btn_SpinMain>(scene, parent, "Btn_SpinMain", x0 + 3 * kIconPitch, "spin", Hex(0x9E59E6),
                             "SPIN");
    IconButton<Btn_Shop>(scene, parent, "Btn_Shop", x0 + 4 * kIconPitch, "shop", Hex(0xC77A0D), "SHOP");
    ui.inventBtnGO = &invent->Owner();
    ui.upgradeBtnGO = &upgrade->Owner();
    // The new-weapon badge belongs to WeaponManager, so it is made only if that instance exists by
    // now. It is a child of the bag button and starts hidden until the manager's field is used to
    // show it.
    if (WeaponManager* wm = WeaponManager::Instance()) {
        wm->g_haveNewWeapon = widgets::Badge(scene, &invent->Owner(), "g_haveNewWeapon", {58, 58});
        wm->g_haveNewWeapon->SetActive(false);
    }
}

// The free normal box on the left edge: free while it is, else a video offer with its countdown.
void BuildFreeBox(engine::Scene& scene, engine::SceneObject* parent) {
    // The free button and the video button share the same spot under this root, and neither is
    // switched off here: which one shows depends on the UIManagers component, which gets both
    // objects.
    engine::SceneObject* root = widgets::Node(scene, parent, "UIManagers", {-432, 420}, {150, 200});
    auto* indicator = root->AddComponent<UIManagers>();
    // The click handlers below keep this raw pointer, so the UIManager has to outlive the buttons.
    // Both handlers open the same loot-box popup.
    UIManager* ui = UIManager::Instance();
    engine::Button* free = widgets::RoundButton(scene, root, "btn_FreeBox", {0, 20}, 136, "chest",
                                                Hex(0xFF8C1F), [ui] { ui->OpenLootBoxPopup(); });
    widgets::Badge(scene, &free->Owner(), "g_FreeBoxBadge", {50, 50});
    engine::Image* freePill = widgets::Picture(scene, &free->Owner(), "txt_FreeBox_pill", {0, -86}, {130, 48},
                                               "bar", Hex(0x4CC74C));
    widgets::Label(scene, &freePill->Owner(), "txt_FreeBox", {0, 0}, {124, 44}, "FREE", 32);
    engine::Button* video = widgets::RoundButton(scene, root, "btn_VideoBox", {0, 20}, 136, "video",
                                                 Hex(0x9E59E6), [ui] { ui->OpenLootBoxPopup(); });
    // A child of the root and not of the video button, so the countdown is switched separately.
    // The FREE pill and the badge, in contrast, go with the free button.
    engine::Image* timePill =
        widgets::Picture(scene, root, "txt_NBoxTime_pill", {0, -66}, {150, 48}, "bar", Hex(0x15161F, 0.85f));
    indicator->txt_Time =
        widgets::Label(scene, &timePill->Owner(), "txt_NBoxTime", {0, 0}, {144, 44}, "10:00", 32);
    indicator->freeControl = &free->Owner();
    indicator->videoControl = &video->Owner();
    // timeText is the pill, so hiding it removes backdrop and digits together, while txt_Time is
    // the label whose text changes.
    indicator->timeText = &timePill->Owner();
}

// Over the popups: the balances while shopping.
void BuildGoldCounterGroup(engine::Scene& scene, UIManager& ui) {
    // 45 lies above the popup canvas (40) and below the rating prompt (50).
    engine::Canvas* canvas = MakeCanvas(scene, "CurrencyCanvas", 45);
    engine::SceneObject* group = widgets::Fill(scene, &canvas->Owner(), "goldNumGO");
    ui.txt_GoldInShop.emplace_back(
        widgets::Counter(scene, group, "txt_GoldInShop", {-268, kTopBarY}, {380, 84}, "gold", "0"));
    ui.txt_GemInShop.emplace_back(
        widgets::Counter(scene, group, "txt_GemInShop", {268, kTopBarY}, {380, 84}, "gem", "0"));
    // The counters have the same positions as those in the top bar, so a balance doesn't jump when
    // this group appears over a popup.
    ui.goldNumGO = group;
    group->SetActive(false);
}

void BuildNetworkError(engine::Scene& scene, UIManager& ui) {
    engine::Canvas* canvas = MakeCanvas(scene, "BannerCanvas", 80);
    engine::Image* banner = widgets::Picture(scene, &canvas->Owner(), "netWorkdError", {0, 560}, {900, 150},
                                             "panel", widgets::color::Danger());
    widgets::Picture(scene, &banner->Owner(), "img_NetworkIcon", {-370, 0}, {96, 96}, "warning");
    widgets::Label(scene, &banner->Owner(), "txt_NetworkError", {50, 0}, {760, 120},
                   "No video available. Check your connection.", 40);
    ui.netWorkdError = &banner->Owner();
    // The animator gets its triggers while netWorkdError keeps the banner object, which has to be
    // activated before it can be seen.
    ui.anim_ErrorNetwork = widgets::TriggerAnimator(&banner->Owner(), "anim/ErrorNetwork", {"Open", "Close"});
    banner->Owner().SetActive(false);
}

// MessNotice sits on its own object, outside the canvas and the panel, so hiding the panel does
// not deactivate the component that has to show it again.
void BuildNotice(engine::Scene& scene) {
    engine::Canvas* canvas = MakeCanvas(scene, "NoticeCanvas", 90);
    auto* notice = scene.CreateObject("MessNotice")->AddComponent<MessNotice>();
    engine::Image* panel = widgets::Picture(scene, &canvas->Owner(), "g_Mess", {0, 180}, {940, 150}, "panel",
                                            Hex(0x15161F, 0.9f));
    notice->txt_Mess = widgets::Label(scene, &panel->Owner(), "txt_Mess", {0, 0}, {900, 120}, "", 52);
    notice->g_Mess = &panel->Owner();
    panel->Owner().SetActive(false);
}
} // namespace

// Runs before the shop, rating and special reward screens, which fetch the same UIManager and add
// their parts to it.
void Build(engine::Scene& scene) {
    // The result is dropped because the call is only there to make the back key's instance exist.
    BackKey::Instance();
    UIManager* ui = UIManager::Instance();

    engine::Canvas* canvas = MakeCanvas(scene, "MainCanvas", 10);
    engine::SceneObject* gameUI = widgets::Fill(scene, &canvas->Owner(), "GameUI");
    ui->GameUI = gameUI;
    // The lambda is called on the spot and joins UIManager's two icon lists with twelve fixed
    // names. A new trigger for gamePlayAnim has to be added to one of these sources so that the
    // animator is given it.
    ui->gamePlayAnim = widgets::TriggerAnimator(gameUI, "anim/GamePlay", [] {
        std::vector<std::string> names = UIManager::IconsComeOut();
        for (const auto& n : UIManager::IconsComeIn())
            names.push_back(n);
        for (const char* n : {"IconInventIdle", "IconInventBeat", "UpgradeIconBeat", "UpgradeIconIdle",
                              "MarkWarning", "MarkNotWarning", "WatchComeIn", "WatchComeOut", "WatchShake",
                              "WatchNotShake", "Combat", "LevelGold"})
            names.emplace_back(n);
        return names;
    }());
    engine::SceneObject* play = widgets::Fill(scene, gameUI, "gamePlayGO");
    ui->gamePlayGO = play;
    engine::SceneObject* bars = widgets::Fill(scene, play, "go_IconBar");
    // SpecialRewardScreen reads this field to hang its gift button here, and makes a canvas of its
    // own if the field is empty.
    ui->go_IconBar = bars;

    BuildTopBar(scene, *ui, bars);
    BuildLevelRibbon(scene, *ui, play);
    BuildIconBar(scene, *ui, bars);
    BuildFight(scene, *ui, bars);
    BuildFreeBox(scene, bars);
    BuildGoldCounterGroup(scene, *ui);
    BuildNetworkError(scene, *ui);
    BuildNotice(scene);
}

} // namespace MainScreen
