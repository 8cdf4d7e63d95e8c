/*
 * Builds the popup canvas: first the shop with its free-gem card and three gold exchanges, then
 * the loot-box and spin popups, which their own builders create under the same root. Buttons call
 * UIManager methods, and the popup roots, animators and cooldown parts are stored in UIManager so
 * that it can open, close and update them. UIManager must outlive the buttons, since their
 * handlers keep a plain pointer to it.
 */
#include "scenes/screens/ShopPopup.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "scenes/screens/LootBoxScreens.h"
#include "scenes/screens/SpinWheelScreens.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace ShopPopup {

namespace {
using engine::Vec2;
using widgets::color::Hex;

const Vec2 kPanelSize{960, 1260};
const Vec2 kPanelPos{0, -20};

// One row of the gold section. op names the row's objects, amount and gems are only shown, and buy
// is the UIManager method that a tap runs. A price change therefore has to be made in that method
// as well as here.
struct Exchange {
    const char* op;
    const char* amount;
    int gems;
    void (UIManager::*buy)();
};

// The card's amount and waiting time are plain text; the claim itself happens in
// UIManager::ClaimFreeGem, so the two must be kept in step.
void BuildFreeGem(engine::Scene& scene, UIManager& ui, engine::SceneObject* panel) {
    engine::Image* card =
        widgets::Picture(scene, panel, "g_FreeGemCard", {0, 340}, {880, 300}, "card", widgets::color::Card());
    engine::SceneObject* c = &card->Owner();
    widgets::Picture(scene, c, "img_FreeGemRays", {-270, 0}, {300, 300}, "rays", Hex(0x59D9FF, 0.35f));
    widgets::Picture(scene, c, "img_FreeGem", {-270, 0}, {190, 190}, "gem");
    widgets::Label(scene, c, "txt_FreeGemTitle", {110, 80}, {560, 64}, "FREE GEMS", 52,
                   widgets::color::White());
    widgets::Label(scene, c, "txt_FreeGemAmount", {110, 20}, {560, 56}, "+50 every 4 hours", 36,
                   Hex(0xC9CCE0));

    UIManager* u = &ui;
    engine::Button* claim =
        widgets::LabelButton(scene, c, "btn_ClaimFreeGem", {110, -76}, {400, 124}, "GET 50",
                             widgets::ButtonKind::Video, [u] { u->ClaimFreeGem(); });
    widgets::Picture(scene, &claim->Owner(), "img_ClaimFreeGemPlay", {-150, 4}, {64, 64}, "play");
    ui.g_FreeGemShop = &claim->Owner();

    // Same place and size as the claim button, which it replaces while the wait runs. It starts
    // hidden, so the card first shows the claim button.
    engine::Image* cd = widgets::Picture(scene, c, "g_CooldownShop", {110, -76}, {400, 124}, "button",
                                         widgets::color::Locked());
    widgets::Picture(scene, &cd->Owner(), "img_CooldownShop", {-140, 4}, {72, 72}, "clock");
    ui.txt_CooldownShop =
        widgets::Label(scene, &cd->Owner(), "txt_CooldownShop", {36, 4}, {280, 80}, "04:00:00", 48);
    ui.g_CooldownShop = &cd->Owner();
    cd->Owner().SetActive(false);
}

void BuildExchanges(engine::Scene& scene, UIManager& ui, engine::SceneObject* panel) {
    widgets::Label(scene, panel, "txt_GoldSection", {0, 130}, {880, 64}, "GOLD", 52, widgets::color::Gold());
    const Exchange rows[] = {
        {"Buy100kGoldBy70Gem", "100K", 70, &UIManager::Buy100kGoldBy70Gem},
        {"Buy330kGoldBy200Gem", "330K", 200, &UIManager::Buy330kGoldBy200Gem},
        {"Buy1MkGoldBy500Gem", "1M", 500, &UIManager::Buy1MkGoldBy500Gem},
    };
    UIManager* u = &ui;
    // Rows are 240 apart and 210 high, leaving gaps of 30. They sit at -30, -270 and -510, so the
    // last one ends at -615, just inside the panel's lower edge at -630. A fourth row would not
    // fit.
    float y = -30;
    int pile = 1;
    for (const Exchange& e : rows) {
        const std::string op = e.op;
        engine::Image* card =
            widgets::Picture(scene, panel, "g_" + op, {0, y}, {880, 210}, "card", widgets::color::Card());
        engine::SceneObject* c = &card->Owner();
        widgets::Picture(scene, c, "img_" + op + "_glow", {-320, 0}, {220, 220}, "glow", Hex(0xFFC729, 0.4f));
        // The pile grows with the row: one coin for 100K, two for 330K, three for 1M. Each coin
        // moves 24 right and 18 up, so the third is at -288, 28.
        for (int i = 0; i < pile; ++i)
            widgets::Picture(scene, c, "img_" + op + "_coin" + std::to_string(i),
                             {-336.0f + 24.0f * static_cast<float>(i), -8.0f + 18.0f * static_cast<float>(i)},
                             {130, 130}, "gold");
        widgets::Label(scene, c, "txt_" + op + "_amount", {-60, 0}, {300, 90}, e.amount, 72,
                       widgets::color::Gold(), engine::TextAlignment::MiddleLeft);
        // The method pointer is copied because the handler outlives the local rows array;
        // capturing e by reference would leave it dangling.
        auto buy = e.buy;
        engine::Button* b =
            widgets::LabelButton(scene, c, "btn_" + op, {250, 0}, {300, 130}, std::to_string(e.gems),
                                 widgets::ButtonKind::Primary, [u, buy] { (u->*buy)(); });
        widgets::Picture(scene, &b->Owner(), "img_" + op + "_gem", {-92, 4}, {70, 70}, "gem");
        y -= 240;
        ++pile;
    }
}

} // namespace

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    auto* canvas = scene.CreateObject("PopupCanvas")->AddComponent<engine::Canvas>();
    canvas->sortOrder = 40;
    engine::SceneObject* root = &canvas->Owner();

    auto shop = widgets::MakePopup(scene, root, "shopPopup", kPanelSize, kPanelPos, "SHOP",
                                   "btn_CloseShopPopup", [ui] { ui->CloseShopPopup(); });
    BuildFreeGem(scene, *ui, shop.panel);
    BuildExchanges(scene, *ui, shop.panel);
    ui->shopPopup = shop.root;
    ui->anim_ShopPopup = widgets::TriggerAnimator(shop.root, "anim/ShopPopup", {"Open", "Close"});
    // Only the shop is hidden here, as LootBoxScreens::BuildPopup already returns its root hidden.
    shop.root->SetActive(false);

    ui->lootBoxPopup = LootBoxScreens::BuildPopup(scene, root);
    ui->anim_LootBoxPopup =
        widgets::TriggerAnimator(ui->lootBoxPopup.Get(), "anim/LootBoxPopup", {"Open", "Close"});
    // The wheel goes under the same canvas, but its triggers are named OpenSpin and CloseSpin, not
    // Open and Close like those of the other two popups.
    ui->go_SpinMain = SpinWheelScreens::BuildMainWheel(scene, root);
    ui->anim_SpinMain =
        widgets::TriggerAnimator(ui->go_SpinMain.Get(), "anim/SpinMain", {"OpenSpin", "CloseSpin"});
}

} // namespace ShopPopup
