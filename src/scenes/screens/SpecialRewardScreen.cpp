/*
 * Builds the timed gift offer: a round button on the main screen and the popup with three reward
 * cards that it opens. A tap calls ButtonSpecialReward::OpenSpecialReward; in the popup,
 * SpecialReward handles the video button, the claim button and the close X. Build makes the button
 * first and the panel second, then links them both ways. The button and the popup both start
 * hidden.
 */
#include "scenes/screens/SpecialRewardScreen.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "rewards/ButtonSpecialReward.h"
#include "rewards/SpecialReward.h"
#include "rewards/SpecialRewardItem.h"
#include "scenes/ui/Motion.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace SpecialRewardScreen {

namespace {
using engine::Vec2;
using widgets::ButtonKind;
using widgets::color::Hex;

const engine::Vec4 kGift = Hex(0x9E59E6);
const engine::Vec4 kSoft = Hex(0xC9CCE0);
// Under the free-box indicator (x -432, y 420) on the main screen's left edge.
const Vec2 kButtonPos{-432, 196};
const Vec2 kPanelSize{960, 1000};
// Cards 284 wide at a pitch of 306 leave gaps of 22. With centres at -306, 0 and 306 the outer
// edges reach 448, inside the panel's half width of 480.
constexpr float kCardPitch = 306;
constexpr float kTile = 210;

// The round gift button with the ring that drains over the offer's 30 seconds.
ButtonSpecialReward* BuildButton(engine::Scene& scene, engine::SceneObject* parent) {
    // The component sits on this root and only the child btn is hidden, so ButtonSpecialReward
    // stays on an active object and can bring the button back.
    engine::SceneObject* root = widgets::Node(scene, parent, "btn_SR", kButtonPos, {170, 200});
    auto* offer = root->AddComponent<ButtonSpecialReward>();
    engine::Button* b = widgets::RoundButton(scene, root, "btn", {0, 20}, 136, "gift", kGift,
                                             [offer] { offer->OpenSpecialReward(); });
    engine::SceneObject* btn = &b->Owner();
    // A dark ring of the same size and position stays full behind the gold one, so the drained
    // part remains visible as a track.
    widgets::Picture(scene, btn, "refill_track", {0, 4}, {168, 168}, "ring", Hex(0x15161F, 0.7f));
    engine::Image* ring =
        widgets::Picture(scene, btn, "refill", {0, 4}, {168, 168}, "ring", widgets::color::Gold());
    // Radial fill makes the ring empty around its circle; the offer changes it through the refill
    // field.
    ring->fillDirection = engine::FillDirection::Radial;
    engine::Image* pill = widgets::Picture(scene, btn, "btn_SR_pill", {0, -82}, {130, 48}, "bar", kGift);
    widgets::Label(scene, &pill->Owner(), "btn_SR_label", {0, 0}, {124, 44}, "GIFT", 32);
    widgets::Badge(scene, btn, "btn_SR_badge", {52, 56});
    offer->btn = btn;
    offer->refill = ring;
    btn->SetActive(false);
    return offer;
}

// Builds one reward card and returns its SpecialRewardItem with the number, background and icon
// bound. The caption is fixed, while those three parts are filled in later.
SpecialRewardItem* BuildItemCard(engine::Scene& scene, engine::SceneObject* parent, int index,
                                 const std::string& caption) {
    const std::string name = "item_" + std::to_string(index);
    // Index 1 is the middle card, so 0, 1 and 2 give x of -306, 0 and 306.
    const float x = kCardPitch * static_cast<float>(index - 1);
    engine::Image* card =
        widgets::Picture(scene, parent, name, {x, 40}, {284, 420}, "card", widgets::color::Card());
    engine::SceneObject* c = &card->Owner();
    auto* item = c->AddComponent<SpecialRewardItem>();
    widgets::Label(scene, c, name + "_caption", {0, 160}, {260, 56}, caption, 40, kSoft);
    widgets::ItemTile tile =
        widgets::MakeItemTile(scene, c, name + "_tile", {0, 10}, kTile, "slot_frame", "");
    // The shared item tile comes with lock parts, which a reward card doesn't need, so both are
    // switched off.
    tile.lock->SetActive(false);
    tile.lockFront->SetActive(false);
    engine::Image* pill =
        widgets::Picture(scene, c, name + "_pill", {0, -150}, {220, 76}, "bar", Hex(0x15161F, 0.85f));
    item->txt_Number = widgets::OutlinedLabel(scene, &pill->Owner(), "txt_Number", {0, 0}, {210, 70}, "x1",
                                              52, widgets::color::Gold(), 4);
    item->img_Background = tile.background;
    item->img_Icon = tile.icon;
    return item;
}

// A purple video button with the play icon, left of its label.
engine::SceneObject* VideoButton(engine::Scene& scene, engine::SceneObject* parent, SpecialReward* panel) {
    const Vec2 size{620, 170};
    engine::Button* b = widgets::LabelButton(scene, parent, "btnAds", {0, -320}, size, "GET ALL",
                                             ButtonKind::Video, [panel] { panel->WatchVideo(); });
    // Half of 620 is 310, so the icon's centre is at -220, 90 units in from the button's left
    // edge.
    widgets::Picture(scene, &b->Owner(), "btnAds_play", {-size.x * 0.5f + 90, 4}, {96, 96}, "play");
    return &b->Owner();
}

// Builds the popup and binds its controls to a SpecialReward on the popup's root. Handlers capture
// that component as a plain pointer, which holds as long as it lives with the buttons beneath it.
SpecialReward* BuildPanel(engine::Scene& scene, engine::SceneObject* canvas) {
    // The close handler is left empty here because SpecialReward can only be added once MakePopup
    // has returned the root; the listener that calls Skip follows right after.
    widgets::Popup p = widgets::MakePopup(scene, canvas, "specialRewardPopup", kPanelSize, {0, -10},
                                          "SPECIAL GIFT", "btn_Skip", {});
    auto* panel = p.root->AddComponent<SpecialReward>();
    p.close->AddListener([panel] { panel->Skip(); });
    widgets::Picture(scene, p.panel, "sr_rays", {0, 40}, {900, 900}, "rays", Hex(0xFFE27A, 0.22f));
    widgets::Label(scene, p.panel, "sr_line", {0, 345}, {860, 60}, "Watch one video and take all three!", 40,
                   widgets::color::White());
    const char* captions[SpecialReward::kItemCount] = {"HERO", "BONUS", "GOLD"};
    // Cards are stored from left to right, so items[0] is HERO and items[2] is GOLD. The captions
    // array must have an entry for each of the kItemCount cards.
    for (int i = 0; i < SpecialReward::kItemCount; ++i)
        panel->items[static_cast<size_t>(i)] = BuildItemCard(scene, p.panel, i, captions[i]);
    panel->btnAds = VideoButton(scene, p.panel, panel);
    // The claim button covers the same spot and size as the video button, so only one of the two
    // should be active. It starts hidden, which leaves GET ALL as the first choice.
    engine::Button* claim = widgets::LabelButton(scene, p.panel, "btn_Claim", {0, -320}, {620, 170}, "CLAIM",
                                                 ButtonKind::Primary, [panel] { panel->Claim(); });
    panel->claim = &claim->Owner();
    claim->Owner().SetActive(false);
    panel->panel = p.root;
    panel->anim = widgets::AddPopupMotion(p.root, p.panel, "anim/SpecialReward");
    p.root->SetActive(false);
    return panel;
}
} // namespace

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    engine::SceneObject* bars = ui->go_IconBar.Get();
    // Without the main screen's icon bar the gift button gets a canvas of its own, so the offer
    // can still be built. With the bar, it hides and shows along with the other icons.
    if (!bars)
        bars = widgets::Fill(
            scene, &scene.CreateObject("SpecialRewardButtonCanvas")->AddComponent<engine::Canvas>()->Owner(),
            "go_SpecialReward");
    ButtonSpecialReward* offer = BuildButton(scene, bars);

    auto* canvas = scene.CreateObject("SpecialRewardCanvas")->AddComponent<engine::Canvas>();
    // The popup has its own canvas instead of hanging from the icon bar, so hiding the bar doesn't
    // hide an open gift. 40 is the shop popups' level, below the currency group at 45.
    canvas->sortOrder = 40;
    SpecialReward* panel = BuildPanel(scene, &canvas->Owner());
    // Each side needs the other: the panel gets the offer's component, and the offer gets the
    // popup's root to open. Both must exist before these two lines.
    panel->btn_SR = offer;
    offer->specialRewardPopup = panel->panel;
}

} // namespace SpecialRewardScreen
