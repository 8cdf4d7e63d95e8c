/*
 * Builds the heroes popup once, hidden, and hands its parts to the components that run it. For
 * each class BuildCard makes a card with two components that point at each other: UnitCardUI for
 * the look, UpgradeInfor for the stats and controls. BuildControls then adds the claim, upgrade
 * and prestige buttons, each with a component carrying the class index. UpgradeManager gets the
 * cards in class order plus the places and sizes of the controls; UIManager gets the popup and its
 * animator. UIManager must exist before Build runs, as its instance is used without a null check.
 */
#include "scenes/screens/UpgradeScreen.h"

#include <array>
#include <string>

#include "battle/UnitClass.h"
#include "battle/UnitInformation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "progression/PanelUpgrade.h"
#include "progression/UnitCardUI.h"
#include "progression/UpgradeButtons.h"
#include "progression/UpgradeInfor.h"
#include "progression/UpgradeManager.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace UpgradeScreen {

namespace {
using engine::Vec2;
using widgets::color::Hex;

// Below the main screen's balances, which stay over every popup, and clear of the advert banner.
const Vec2 kPanelSize{1000, 1500};
const Vec2 kPanelPos{0, -90};
// Each pitch is the card's size plus a gap: 482 - 470 leaves 12 between the columns and 343 - 335
// leaves 8 between the rows. Change a size and its pitch together, or the cards overlap.
const Vec2 kCardSize{470, 335};
constexpr float kCardPitchX = 482;
constexpr float kCardPitchY = 343;
constexpr float kFirstRowY = 470;
// The controls' row at the bottom of a card.
constexpr float kControlY = -120;
// The upgrade control has two widths: 430 with the row to itself and 270 with the claim video
// beside it. Build hands both to UpgradeManager.
const Vec2 kControlSize{430, 86};
const Vec2 kBesideClaimSize{270, 86};
const Vec2 kClaimVideoPos{141, kControlY};
const Vec2 kClaimVideoSize{170, 86};
// Two of these at x -110 and 110 leave 11 between them, and their outer edges at 214.5 stay within
// the 215 of a full control.
const Vec2 kHalfControl{209, 86};
constexpr int kStars = 5;

// The card looks of the classes, by class index: how rare each is.
constexpr std::array<Rarity, 8> kRarity{Rarity::COMMON, Rarity::COMMON, Rarity::RARE,      Rarity::RARE,
                                        Rarity::EPIC,   Rarity::EPIC,   Rarity::LEGENDARY, Rarity::LEGENDARY};

// pos is the centre of the box, not where the text begins: a box 270 wide at x 80 starts its text
// at -55.
engine::Text* Left(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, Vec2 pos,
                   Vec2 size, const std::string& text, float font,
                   engine::Vec4 tint = widgets::color::White()) {
    return widgets::Label(scene, parent, name, pos, size, text, font, tint,
                          engine::TextAlignment::MiddleLeft);
}

// A stat line: its icon and its value.
engine::Text* StatLine(engine::Scene& scene, engine::SceneObject* card, const std::string& name, float y,
                       const std::string& icon, engine::Vec4 tint) {
    // The icon is 34 wide around -28, so it ends at -11, and the value's box, 250 wide around 114,
    // begins at the same -11. Move one and the other has to follow.
    widgets::Picture(scene, card, name + "_icon", {-28, y}, {34, 34}, icon, tint);
    return Left(scene, card, name, {114, y}, {250, 36}, "", 28);
}

// What the upgrade control shows in one state: a word, the coin and the price.
engine::SceneObject* PriceFace(engine::Scene& scene, engine::SceneObject* button, const std::string& name,
                               const std::string& word, engine::Ref<engine::Text>& price) {
    engine::SceneObject* g = widgets::Fill(scene, button, name);
    widgets::Label(scene, g, name + "_word", {-58, 4}, {130, 60}, word, 30, widgets::color::White(),
                   engine::TextAlignment::MiddleRight);
    widgets::Picture(scene, g, name + "_coin", {26, 4}, {38, 38}, "gold");
    // price is an output that the caller keeps. Any face name other than g_Claim yields
    // txt_UpgradePrice, so a further face would need its own case here.
    price = Left(scene, g, name == "g_Claim" ? "txt_ClaimPrice" : "txt_UpgradePrice", {100, 4}, {110, 60}, "",
                 32);
    return g;
}

// Builds every state of the control row at once and hides none of them. Slots 0 and 1 of
// upgradeBtnGO are faces inside the one btn_Upgrade, while slot 2 is a separate node in the same
// place with two buttons of its own, so hiding both faces still leaves btn_Upgrade itself under
// the prestige pair.
void BuildControls(engine::Scene& scene, engine::SceneObject* card, UpgradeInfor& page, int c) {
    // Claim or upgrade: one control, held to repeat.
    engine::Button* up = widgets::LabelButton(scene, card, "btn_Upgrade", {0, kControlY}, kControlSize, "",
                                              widgets::ButtonKind::Primary, {});
    auto* hold = up->Owner().AddComponent<UpgradeButton>();
    hold->classType = c;
    // The class index is cast straight to the id, here and for the other controls, so UpgrdAdsID
    // has to number the classes in the same order.
    hold->upgrdAdsID = static_cast<UpgrdAdsID>(c);
    page.btn_Upgrade = up;
    page.upgradeButton = hold;
    page.upgradeBtnGO[0] = PriceFace(scene, &up->Owner(), "g_Claim", "CLAIM", page.txt_ClaimPrice);
    page.upgradeBtnGO[1] = PriceFace(scene, &up->Owner(), "g_Upgrade", "UPGRADE", page.txt_UpgradePrice);

    // Claim by videos beside it, with the count watched.
    engine::Button* video = widgets::LabelButton(scene, card, "g_BtnClaimUnitByVideo", kClaimVideoPos,
                                                 kClaimVideoSize, "", widgets::ButtonKind::Video, {});
    auto* claim = video->Owner().AddComponent<Btn_ClaimUnitByVideo>();
    claim->classType = c;
    claim->upgrdAdsID = static_cast<UpgrdAdsID>(c);
    // btn_Upgrade gets no listener here, but this button and the two prestige ones act through
    // one. It captures a raw pointer to the component on the same button, so that component must
    // stay there as long as the button can be pressed.
    video->AddListener([claim] { claim->UpgradeUnitAndSetBtn(); });
    widgets::Picture(scene, &video->Owner(), "img_ClaimPlay", {-44, 4}, {48, 48}, "play");
    page.txt_WatchedUnitClaim =
        Left(scene, &video->Owner(), "txt_WatchedUnitClaim", {40, 4}, {100, 60}, "0/0", 32);
    page.g_BtnClaimUnitByVideo = &video->Owner();

    // At the last level: a prestige for gems or for a video.
    engine::SceneObject* pres = widgets::Node(scene, card, "g_Prestige", {0, kControlY}, {kControlSize});
    page.upgradeBtnGO[2] = pres;
    engine::Button* gem = widgets::LabelButton(scene, pres, "btn_UpgradeByGem", {-110, 0}, kHalfControl, "",
                                               widgets::ButtonKind::Secondary, {});
    auto* byGem = gem->Owner().AddComponent<Btn_UpgradeByGem>();
    byGem->classType = c;
    byGem->upgrdAdsID = static_cast<UpgrdAdsID>(c);
    gem->AddListener([byGem] { byGem->UpgradeUnitAndSetBtn(); });
    widgets::Label(scene, &gem->Owner(), "txt_GemPrestigeWord", {0, 22}, {190, 36}, "PRESTIGE", 26);
    widgets::Picture(scene, &gem->Owner(), "img_GemPrestige", {-30, -18}, {36, 36}, "gem");
    // The price is written once from the constant and the label's pointer is not kept, so a price
    // that changes at run time would need a reference in the page.
    Left(scene, &gem->Owner(), "txt_GemPrestigePrice", {30, -18}, {80, 40},
         std::to_string(Btn_UpgradeByGem::kGemPrice), 30);
    page.btn_UpgradeByGem = &gem->Owner();

    engine::Button* ads = widgets::LabelButton(scene, pres, "btn_UpgradePrestige", {110, 0}, kHalfControl, "",
                                               widgets::ButtonKind::Video, {});
    auto* byAds = ads->Owner().AddComponent<Btn_UpgradeByAds>();
    byAds->classType = c;
    byAds->upgrdAdsID = static_cast<UpgrdAdsID>(c);
    ads->AddListener([byAds] { byAds->UpgradeUnitAndSetBtn(); });
    widgets::Label(scene, &ads->Owner(), "txt_VideoPrestigeWord", {0, 22}, {190, 36}, "PRESTIGE", 26);
    widgets::Picture(scene, &ads->Owner(), "img_VideoPrestige", {0, -18}, {40, 40}, "play");
    page.btn_UpgradePrestige = &ads->Owner();
}

// Returns the card with upgradeInfor already set, because Build reads it right after the call to
// fill m_UnitInfors.
UnitCardUI* BuildCard(engine::Scene& scene, engine::SceneObject* panel, int c, Vec2 pos) {
    // c is not checked. The table has eight entries, so a ninth class needs a rarity there first,
    // or this reads past the end.
    const Rarity rarity = kRarity[static_cast<size_t>(c)];
    const engine::Vec4 rc = UnitCardUI::RarityColor(rarity);
    const std::string name = "card_" + std::to_string(c);
    // The rarity's colour is the card's rim.
    engine::Image* rim = widgets::Picture(scene, panel, name, pos, kCardSize, "card", rc);
    engine::SceneObject* card = &rim->Owner();
    // 12 smaller both ways, so 6 of the rim shows on each side. It is made before the card's other
    // children, which have to lie over it.
    engine::Image* bg = widgets::Picture(scene, card, "img_CardBg", {0, 0}, kCardSize - Vec2(12, 12), "card",
                                         widgets::color::Card());

    auto* ui = card->AddComponent<UnitCardUI>();
    ui->m_UnitClass = c;
    ui->id = c;
    ui->m_Rarity = rarity;
    ui->bg = bg;
    // The first colour is the one bg was just built with; change the two together.
    ui->cardStt = {widgets::color::Card(), Hex(0x4A5173)};

    // Portrait on its rarity tile, the level on a pill below it.
    widgets::Picture(scene, card, "img_UnitTile", {-150, 88}, {140, 140}, "slot", rc);
    ui->img_UnitIcon = widgets::Picture(scene, card, "img_UnitIcon", {-150, 90}, {116, 116}, "");
    engine::Image* lock =
        widgets::Picture(scene, card, "img_Lock", {-150, 90}, {68, 68}, "lock", widgets::color::Locked());
    ui->img_Lock = lock;

    auto* page = card->AddComponent<UpgradeInfor>();
    page->classType = c;
    page->upgradeAdsID = static_cast<UpgrdAdsID>(c);
    // Only the address is kept, so the object that Of returns has to outlive the card.
    page->infor = &UnitInformation::Of(static_cast<UnitClass>(c));
    page->unitCardUI = ui;
    ui->upgradeInfor = page;

    // The level on the bar of its prestige, below the portrait.
    page->img_PresLvBar =
        widgets::ProgressBar(scene, card, "img_PresLv", {-150, 12}, {150, 44}, widgets::color::Primary());
    page->txt_Lv = widgets::Label(scene, card, "txt_Lv", {-150, 14}, {146, 40}, "LV 1", 28);

    page->txt_Name = Left(scene, card, "txt_Name", {80, 140}, {270, 48}, "", 38);
    ui->txt_Rarity = Left(scene, card, "txt_Rarity", {80, 106}, {270, 32}, RarityName(rarity), 24, rc);
    // Pushed from left to right, so the index in img_PresStars is the star's place. The step of 26
    // equals a star's width: the centres run from 122 to 226 and the stars touch.
    for (int s = 0; s < kStars; ++s)
        page->img_PresStars.push_back(widgets::Picture(scene, card, "img_PresStar" + std::to_string(s),
                                                       {122.0f + 26.0f * static_cast<float>(s), 106},
                                                       {26, 26}, "star"));
    page->txt_Dmg = StatLine(scene, card, "txt_Dmg", 74, "sword", Hex(0xFF8C1F));
    page->txt_Health = StatLine(scene, card, "txt_Health", 43, "heart", widgets::color::Danger());
    page->txt_AtkSpd = StatLine(scene, card, "txt_AtkSpd", 12, "hand", Hex(0x59D9FF));

    page->txt_Skill = widgets::Label(scene, card, "txt_Skill", {0, -40}, {440, 60}, "", 26, Hex(0xDDE0EE));

    BuildControls(scene, card, *page, c);
    ui->go_NotiNewUnit =
        widgets::Badge(scene, card, "go_NotiNewUnit", {kCardSize.x * 0.5f - 14, kCardSize.y * 0.5f - 14});
    ui->go_NotiNewUnit->SetActive(false);
    return ui;
}

// The skill image in the panel's top-left corner and the box with the hero's skill that it opens.
void BuildSkill(engine::Scene& scene, engine::SceneObject* panel, PanelUpgrade& upgrade) {
    PanelUpgrade* p = &upgrade;
    // This is (-430, 740) in the panel. The box opens around (-70, 570) and is 720 wide, so its
    // left edge falls at -430, in line with the button's centre.
    const Vec2 at{-kPanelSize.x * 0.5f + 70, kPanelSize.y * 0.5f - 10};
    engine::Button* skill = widgets::RoundButton(scene, panel, "img_Skill", at, 110, "skill", Hex(0x9E59E6),
                                                 [p] { p->DisplaySkillDescription(); });
    upgrade.img_Skill = &skill->Owner();
    engine::Image* box = widgets::Picture(scene, panel, "g_Description", at + Vec2(360, -170), {720, 200},
                                          "bubble", Hex(0x15161F, 0.96f), true);
    widgets::Label(scene, &box->Owner(), "txt_DescriptionTitle", {0, 62}, {680, 50}, "HERO SKILL", 36,
                   widgets::color::Gold());
    upgrade.txt_Description =
        widgets::Label(scene, &box->Owner(), "txt_Description", {0, -22}, {680, 110}, "", 34);
    upgrade.g_Description = &box->Owner();
    box->Owner().SetActive(false);
}

} // namespace

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    auto* canvas = scene.CreateObject("UpgradeCanvas")->AddComponent<engine::Canvas>();
    canvas->sortOrder = 40;

    auto pop = widgets::MakePopup(scene, &canvas->Owner(), "upgrdPopup", kPanelSize, kPanelPos, "HEROES",
                                  "btn_CloseUpgradePopup2", [ui] { ui->CloseUpgradePopup2(); });
    ui->upgrdPopup = pop.root;
    ui->anim_UpgradePopup =
        widgets::TriggerAnimator(pop.root, "anim/UpgradePopup", {"OpenUpgrade", "CloseUpgrade"});

    // The manager sits on an object of its own, outside the popup, so hiding pop.root does not
    // switch it off.
    UpgradeManager* manager = scene.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    // Worked from the video button leftwards: 141 - 85 is its left edge at 56, less a gap of 12,
    // less half of 270, gives -91. The narrowed control then spans -226 to 44.
    manager->upgradeBesideClaim = {
        kClaimVideoPos.x - kClaimVideoSize.x * 0.5f - 12 - kBesideClaimSize.x * 0.5f, kControlY};
    manager->upgradeAlone = {0, kControlY};
    manager->upgradeSizeBesideClaim = kBesideClaimSize;
    manager->upgradeSizeAlone = kControlSize;
    manager->gemBesideVideo = {-110, 0};
    manager->gemSizeBesideVideo = kHalfControl;
    manager->gemAlone = {0, 0};
    manager->gemSizeAlone = kControlSize;
    // Even classes go left and odd ones right, two to a row from the top: class 5 has x 241 and y
    // 470 - 343 * 2 = -216.
    for (int c = 0; c < UpgradeManager::kClassCount; ++c) {
        const float x = (c % 2 == 0 ? -0.5f : 0.5f) * kCardPitchX;
        const float y = kFirstRowY - kCardPitchY * static_cast<float>(c / 2);
        UnitCardUI* card = BuildCard(scene, pop.panel, c, {x, y});
        // Both lists grow in step, so the same class index finds a card and its page.
        manager->img_Cards.push_back(card);
        manager->m_UnitInfors.push_back(card->upgradeInfor);
    }
    // The button is there only if the screen that owns it was built earlier. Without it the badge
    // is skipped and go_NewUnitNoti is not set here.
    if (ui->upgradeBtnGO) {
        manager->go_NewUnitNoti = widgets::Badge(scene, ui->upgradeBtnGO.Get(), "go_NewUnitNoti", {58, 58});
        manager->go_NewUnitNoti->SetActive(false);
    }
    // This comes after the cards because the description box reaches down to y 470 while the first
    // row reaches up to 637.5, and the box has to lie over them.
    BuildSkill(scene, pop.panel, *pop.panel->AddComponent<PanelUpgrade>());
    pop.root->SetActive(false);
}

} // namespace UpgradeScreen
