/*
 * Builds two prize-wheel popups, one paid for with gems or a video and one opened after a win, and
 * wires their buttons to a Spinner and the UIManager. Both start in MakeWheelPopup, which puts a
 * Spinner on the popup's root and fills in the wheel. ControlsRow and BuildClaim then hand that
 * same Spinner the objects it works with: the control groups, the result display and the claim
 * button sets. Small components poll each frame for what can change while a popup is open: video
 * availability, the turning state and the prize kind. Each popup is switched off once built, and
 * opening it is left to the UIManager's side.
 */
#include "scenes/screens/SpinWheelScreens.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "rewards/Spinner.h"
#include "scenes/ui/Motion.h"
#include "scenes/ui/Widgets.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace SpinWheelScreens {

namespace {
using engine::Vec2;
using widgets::ButtonKind;
using widgets::color::Hex;

const Vec2 kPanelSize{960, 1500};
const Vec2 kPanelPos{0, -60};
// The wheel in the panel: sectors, and the rim of bulbs round them.
const Vec2 kWheelCentre{0, 100};
// The rim is 100 units wider than the wheel, so a ring of 50 units shows all round it for the
// bulbs.
constexpr float kWheel = 800.0f;
constexpr float kRim = 900.0f;
// Slot centre and amount centre from the wheel's centre, along the sector's middle.
constexpr float kSlotRadius = 225.0f;
// Along the radius a slot's tile covers 160 to 290 (225 plus or minus 65). The amount's box, 52
// high, covers 309 to 361, clear of the tile and inside the wheel's edge at 400. Check these spans
// again when changing a radius, the tile or the text size.
constexpr float kAmountRadius = 335.0f;
constexpr float kSlotTile = 130.0f;
const Vec2 kControlsPos{0, -480};
// With buttons 400 wide, centres at -220 and 220 cover -420 to -20 and 20 to 420. That leaves a
// gap of 40 between them and keeps both inside the panel's half width of 480.
const Vec2 kPairedLeft{-220, 0};
const Vec2 kPairedRight{220, 0};
const Vec2 kPairButton{400, 160};
const engine::Vec4 kSoft = Hex(0xFFFFFF, 0.85f);
// Bulbs change every this many seconds while the wheel turns.
constexpr double kBlink = 0.15;

// A video control and the control beside it: the video shows only when a rewarded video can play,
// and then its partner moves aside to make room.
class VideoPair : public engine::Component {
public:
    // Either reference may be empty; Apply then skips that half.
    engine::Ref<engine::SceneObject> video;
    engine::Ref<engine::RectTransform> partner;
    // The partner's positions: `paired` beside the video control, `alone` when the video control
    // is hidden.
    Vec2 paired{0.0f};
    Vec2 alone{0.0f};

    // Applied on enable so that the row has the right layout as soon as it is shown, and again
    // each update because a video can become available or run out while the popup is open.
    void OnEnable() override { Apply(); }
    void OnUpdate() override { Apply(); }

private:
    // This component belongs on the object that holds both buttons, not on the video button: it
    // switches that button off and must still be running to switch it on again.
    void Apply() {
        const bool available = RewardedVideo::Available();
        // The active state is touched just when it differs, so the button is not switched again
        // every frame.
        if (video && video->ActiveSelf() != available) video->SetActive(available);
        if (partner) partner->SetAnchoredPosition(available ? paired : alone);
    }
};

// The rim's bulbs chase while the wheel turns and stand still otherwise.
class WheelLights : public engine::Component {
public:
    engine::Ref<Spinner> spinner;
    engine::Ref<engine::Image> rim;

    void OnUpdate() override {
        if (!rim) return;
        const bool turning = spinner && spinner->spin;
        // Whole blink periods are counted and their parity picks the picture: at 0.40 s, 0.40 /
        // 0.15 gives 2, so phase 0; at 0.50 s it gives 3, so phase 1. A still wheel, or no
        // spinner, holds phase 0.
        const int phase = turning ? static_cast<int>(engine::Time::RealTime() / kBlink) % 2 : 0;
        // The name must match one of two rim pictures, wheel_rim_0 and wheel_rim_1. BuildWheel
        // starts with the first.
        rim->sprite = "wheel_rim_" + std::to_string(phase);
    }
};

// The claim panel's caption for the prize kind on its result display.
class ClaimCaption : public engine::Component {
public:
    // The Spinner's result display. Its type is read every frame, so the caption follows a new
    // prize without the Spinner having to know about this label.
    engine::Ref<SpinItem> item;
    engine::Ref<engine::Text> caption;

    void OnUpdate() override {
        if (!item || !caption) return;
        caption->text = Caption(item->type);
    }

private:
    static const char* Caption(TypeItemSpin type) {
        switch (type) {
        case TypeItemSpin::Hero:
            return "NEW HERO";
        case TypeItemSpin::Item:
            return "NEW WEAPON";
        case TypeItemSpin::Gem:
            return "GEMS";
        case TypeItemSpin::EpicBox:
            return "EPIC BOX";
        // Gold has no case of its own, and a kind added later without one would be captioned as
        // gold too.
        default:
            return "GOLD";
        }
    }
};

// A button with its icon left of a label moved right to make room.
engine::Button* IconButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           Vec2 pos, Vec2 size, const std::string& label, const std::string& icon,
                           ButtonKind kind, std::function<void()> onClick) {
    engine::Button* b = widgets::LabelButton(scene, parent, name, pos, size, label, kind, std::move(onClick));
    // The icon's side is 60% of the button's height: 96 for a button 160 high.
    const float side = size.y * 0.6f;
    // Shifts the label right by 0.4 of the icon's side, 38.4 units for a side of 96. Direct
    // children holding a Text are the ones moved, so a label nested deeper in LabelButton's result
    // would stay where it is.
    for (engine::SceneObject* child : b->Owner().Children())
        if (auto* rt = child->GetComponent<engine::RectTransform>();
            rt && child->GetComponent<engine::Text>())
            rt->SetAnchoredPosition(rt->AnchoredPosition() + Vec2(side * 0.4f, 0));
    // Puts the icon's left edge 30 units inside the button's left edge. For a 400 by 160 button
    // the centre is at -200 + 48 + 30 = -122.
    widgets::Picture(scene, &b->Owner(), name + "_icon", {-size.x * 0.5f + side * 0.5f + 30, 4}, {side, side},
                     icon);
    return b;
}

// A prize display: tile, picture, hero marker and the amount with its outline.
SpinItem* BuildItem(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, Vec2 pos,
                    float tile, Vec2 amountPos, float amountSize,
                    engine::Vec4 amountTint = widgets::color::White()) {
    // Everything inside is sized from `tile`, so the same display serves the wheel's slots at 130
    // and the claim card at 340. `amountPos` is measured from the tile's centre, not from the
    // wheel's or the card's.
    engine::SceneObject* root = widgets::Node(scene, parent, name, pos, {tile, tile});
    auto* item = root->AddComponent<SpinItem>();
    item->background = widgets::Picture(scene, root, "img_Background", {0, 0}, {tile, tile}, "bg_slot_empty");
    item->icon = widgets::Picture(scene, root, "img_Icon", {0, tile * 0.03f}, {tile * 0.8f, tile * 0.8f}, "");
    const Vec2 badge{tile * 0.36f, tile * 0.3f};
    // Sits in the tile's lower right corner, inset by 4% of the tile. For a tile of 130 the badge
    // is 46.8 by 39 and its centre is at (36.4, -40.3).
    engine::Image* hero = widgets::Picture(
        scene, root, "img_NumberHero",
        {tile * 0.5f - badge.x * 0.5f - tile * 0.04f, -tile * 0.5f + badge.y * 0.5f + tile * 0.04f}, badge,
        "bar", widgets::color::Border());
    widgets::Label(scene, &hero->Owner(), "txt_NumberHero", {0, 0}, badge, "1", badge.y * 0.75f);
    item->img_NumberHero = &hero->Owner();
    // Hidden at the start; the item holds the badge's object so that it can be shown for a hero
    // prize.
    hero->Owner().SetActive(false);
    engine::Text* amount = widgets::OutlinedLabel(scene, root, "txt_NumberGold", amountPos,
                                                  {amountSize * 5.0f, amountSize * 1.3f}, "0", amountSize,
                                                  amountTint, amountSize * 0.08f);
    item->txt_NumberGold = amount;
    // The group is the parent of the text's object, so this relies on OutlinedLabel putting the
    // text under a holder of its own. If the text sat directly under `root`, switching the group
    // off would hide the whole display.
    item->g_NumberGold = amount->Owner().Parent();
    return item;
}

// Rim, eight sectors with their slots (slot k centred 45 k degrees anticlockwise from the top, so the
// wheel at -45 k degrees brings it under the pointer), the hub and the pointer.
void BuildWheel(engine::Scene& scene, engine::SceneObject* panel, Spinner& spinner) {
    // The holder keeps the rim, hub and pointer as siblings of the wheel. The Spinner gets the
    // wheel's transform alone, so turning it leaves the others still.
    engine::SceneObject* holder = widgets::Node(scene, panel, "wheelHolder", kWheelCentre, {kRim, kRim});
    engine::Image* rim = widgets::Picture(scene, holder, "img_WheelRim", {0, 0}, {kRim, kRim}, "wheel_rim_0");
    auto* lights = rim->Owner().AddComponent<WheelLights>();
    lights->spinner = &spinner;
    lights->rim = rim;

    engine::SceneObject* wheel = widgets::Node(scene, holder, "wheel", {0, 0}, {kWheel, kWheel});
    spinner.wheel = wheel->GetComponent<engine::RectTransform>();
    // Whole-number division: the slot count must divide 360 evenly, as 8 does with a step of 45,
    // or the sectors would not close the circle.
    const int step = 360 / Spinner::kSlots;
    for (int k = 0; k < Spinner::kSlots; ++k) {
        const std::string n = std::to_string(k);
        engine::Image* sector =
            widgets::Picture(scene, wheel, "sector_" + n, {0, 0}, {kWheel, kWheel}, "wheel_sector_" + n);
        // The sector is turned and its slot is a child placed straight up from the centre, so the
        // slot is carried round with it. Slot 2 is turned 90 degrees and ends up left of the
        // centre, its picture and amount tilted alike.
        sector->Owner().transform().SetLocalEulerAngles({0, 0, static_cast<float>(k * step)});
        // The index is the slot number that the angle is computed from, so the array's order has
        // to stay the order round the wheel.
        spinner.spinItems[static_cast<size_t>(k)] =
            BuildItem(scene, &sector->Owner(), "spinItem_" + n, {0, kSlotRadius}, kSlotTile,
                      {0, kAmountRadius - kSlotRadius}, 40);
    }
    widgets::Picture(scene, holder, "img_WheelHub", {0, 0}, {170, 170}, "wheel_hub");
    // Centred at 460 and 150 high, the pointer reaches down to 385 and so overlaps the wheel's
    // edge at 400 by 15 units.
    widgets::Picture(scene, holder, "img_WheelPointer", {0, kRim * 0.5f + 10}, {130, 150}, "wheel_pointer");
}

// The result, its badge and the three button sets over the whole popup.
void BuildClaim(engine::Scene& scene, engine::SceneObject* root, Spinner& spinner) {
    // Made under the popup's root and not its panel, so that the dim covers the whole popup,
    // controls included.
    engine::SceneObject* claim = widgets::Fill(scene, root, "spinClaim");
    // The dim takes the pointer: nothing of the wheel can be pressed while a prize waits.
    auto* dim = widgets::Fill(scene, claim, "spinClaim_dim")->AddComponent<engine::Image>();
    dim->color = {0, 0, 0, 0.7f};
    const Vec2 cardSize{900, 1140};
    widgets::Picture(scene, claim, "spinClaim_shadow", kPanelPos + Vec2(0, -12), cardSize, "panel",
                     {0, 0, 0, 0.35f});
    engine::SceneObject* card = &widgets::Picture(scene, claim, "spinClaim_panel", kPanelPos, cardSize,
                                                  "panel", widgets::color::Panel(), true)
                                     ->Owner();
    engine::Image* ribbon = widgets::Picture(scene, card, "spinClaim_ribbon", {0, cardSize.y * 0.5f - 10},
                                             {620, 140}, "ribbon", Hex(0xFF8C1F));
    widgets::OutlinedLabel(scene, &ribbon->Owner(), "txt_SpinWon", {0, 16}, {560, 100}, "YOU WON!", 72,
                           widgets::color::White(), 4);
    widgets::Picture(scene, card, "spinClaim_rays", {0, 70}, {780, 780}, "rays", Hex(0xFFD54A, 0.8f));
    engine::Text* caption = widgets::OutlinedLabel(scene, card, "txt_SpinPrize", {0, 350}, {800, 80}, "GOLD",
                                                   56, widgets::color::Gold(), 4);

    SpinItem* result =
        BuildItem(scene, card, "targetItem", {0, 70}, 340, {0, -260}, 110, widgets::color::Gold());
    // The Spinner fills this display in; the texts and pictures given here are placeholders until
    // then.
    spinner.targetItem = result;
    auto* words = claim->AddComponent<ClaimCaption>();
    words->item = result;
    words->caption = caption;

    engine::Image* badge =
        widgets::Picture(scene, &result->Owner(), "x2", {165, 160}, {180, 180}, "reward_burst_red");
    widgets::OutlinedLabel(scene, &badge->Owner(), "txt_x2", {0, 4}, {170, 100}, "x2", 72,
                           widgets::color::White(), 4);
    // The badge hangs on the result's upper right corner and starts hidden. The Spinner is given
    // its object to switch.
    spinner.x2 = &badge->Owner();
    badge->Owner().SetActive(false);

    Spinner* s = &spinner;
    const char* bonus[3] = {"", "x2", "x3"};
    // The three sets share one spot on the card and all start hidden, so the Spinner should show
    // one at a time. The index into buttons_Claim decides which bonus a set offers.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* set =
            widgets::Node(scene, card, "buttons_Claim_" + std::to_string(i), {0, -390}, {900, 200});
        // The plain set has a single centred button and no video, so its entry in `bonus` is never
        // read.
        if (i == Spinner::kPlainClaim) {
            widgets::LabelButton(scene, set, "btn_ButtonClaim", {0, 0}, {520, 160}, "CLAIM",
                                 ButtonKind::Primary, [s] { s->ButtonClaim(); });
        } else {
            engine::Button* take =
                widgets::LabelButton(scene, set, "btn_ButtonClaim", kPairedLeft, kPairButton, "CLAIM",
                                     ButtonKind::Primary, [s] { s->ButtonClaim(); });
            // The x2 and x3 buttons make the same call with no argument. The multiplier is
            // therefore not passed from here, and the caption must agree with what the Spinner
            // pays for that set.
            engine::Button* more = IconButton(scene, set, "btn_ButtonAdsx2", kPairedRight, kPairButton,
                                              bonus[i], "play", ButtonKind::Video, [s] { s->ButtonAdsx2(); });
            auto* pair = set->AddComponent<VideoPair>();
            pair->video = &more->Owner();
            pair->partner = take->GetComponent<engine::RectTransform>();
            pair->paired = kPairedLeft;
            // With no video to offer, CLAIM moves to the middle of the set and the prize can still
            // be taken.
            pair->alone = {0, 0};
        }
        set->SetActive(false);
        spinner.buttons_Claim[static_cast<size_t>(i)] = set;
    }
    claim->SetActive(false);
    spinner.spinClaim = claim;
}

// The wheel's root: the popup itself (dim, panel, title, opening motion) under a holder that carries
// the wheel's component.
struct WheelPopup {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* panel = nullptr;
    Spinner* spinner = nullptr;
};

WheelPopup MakeWheelPopup(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          const std::string& title, Spinner::TypeSpin type) {
    WheelPopup w;
    w.root = widgets::Fill(scene, parent, name);
    widgets::Popup pop =
        widgets::MakePopup(scene, w.root, name + "_popup", kPanelSize, kPanelPos, title, "", {});
    widgets::AddPopupMotion(pop.root, pop.panel);
    w.panel = pop.panel;
    // The Spinner sits on the outer root, beside the claim panel's branch as well as the popup's,
    // and must exist before BuildWheel, which writes the wheel and slots into it.
    w.spinner = w.root->AddComponent<Spinner>();
    w.spinner->type = type;
    // Despite the field's name, the list also holds the gems and epic box pictures.
    w.spinner->goldPictures = {"wheel_gold_1", "wheel_gold_2", "wheel_gold_3",
                               "wheel_gold_4", "wheel_gems",   "wheel_epic_box"};
    BuildWheel(scene, w.panel, *w.spinner);
    return w;
}

// The controls group with the row of spin controls, the video one beside `partner`.
engine::SceneObject* ControlsRow(engine::Scene& scene, engine::SceneObject* panel, Spinner& spinner,
                                 engine::SceneObject** row) {
    engine::SceneObject* controls = widgets::Fill(scene, panel, "allBtns");
    *row = widgets::Node(scene, controls, "button_Spin", kControlsPos, {960, 170});
    // Two handles for two scopes: `allBtns` is the whole group, while `button_Spin` is the row
    // inside it. On the main wheel the close control is in the group but outside the row, so the
    // row can be hidden without it.
    spinner.allBtns = controls;
    spinner.button_Spin = *row;
    return controls;
}
} // namespace

engine::SceneObject* BuildMainWheel(engine::Scene& scene, engine::SceneObject* parent) {
    // The UIManager has to exist by now: its gem counter list is added to below and the close
    // button keeps the pointer.
    UIManager* ui = UIManager::Instance();
    WheelPopup w = MakeWheelPopup(scene, parent, "go_SpinMain", "LUCKY SPIN", Spinner::TypeSpin::Popup);
    Spinner* s = w.spinner;
    // The balance the spins are paid from.
    ui->txt_GemInShop.emplace_back(
        widgets::Counter(scene, w.panel, "spin_GemCounter", {-280, 625}, {280, 80}, "gem", "0"));
    widgets::Label(scene, w.panel, "txt_SpinHint", {0, -635}, {860, 60}, "Win gold, gems, heroes and boxes!",
                   40, kSoft);

    engine::SceneObject* row = nullptr;
    engine::SceneObject* controls = ControlsRow(scene, w.panel, *s, &row);
    engine::Vec2 corner = kPanelSize * 0.5f - Vec2(24, 24);
    // Placed in the controls group, so that hiding the group takes away the way out together with
    // the spin buttons.
    widgets::RoundButton(scene, controls, "btn_CloseSpinMainScenePopup", kPanelPos + corner, 110, "close",
                         widgets::color::Danger(), [ui] { ui->CloseSpinMainScenePopup(); });
    // The 50 is just a label. The press passes no amount to BuySpinGem, so a change of price has
    // to be made here as well.
    engine::Button* gem = IconButton(scene, row, "btn_BuySpinGem", kPairedLeft, kPairButton, "50", "gem",
                                     ButtonKind::Primary, [s] { s->BuySpinGem(); });
    engine::Button* video = IconButton(scene, row, "btn_SpinByVideo", kPairedRight, kPairButton, "SPIN",
                                       "play", ButtonKind::Video, [s] { s->SpinByVideo(); });
    auto* pair = row->AddComponent<VideoPair>();
    pair->video = &video->Owner();
    // The gem button is the partner here: it stands left of the video button, or in the middle
    // when no video can play.
    pair->partner = gem->GetComponent<engine::RectTransform>();
    pair->paired = kPairedLeft;
    pair->alone = {0, 0};

    BuildClaim(scene, w.root, *s);
    w.root->SetActive(false);
    return w.root;
}

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    engine::SceneObject* canvas = scene.CreateObject("SpinWinCanvas");
    // Over the win popup it returns to; the notice panel stays above.
    canvas->AddComponent<engine::Canvas>()->sortOrder = 41;
    // Active from the start, unlike the wheels: pays the prize of a gem spin that a killed or quit
    // game left unclaimed.
    canvas->AddComponent<SpinPrizeRestore>();
    WheelPopup w = MakeWheelPopup(scene, canvas, "go_SpinWin", "FREE SPIN", Spinner::TypeSpin::Win);
    Spinner* s = w.spinner;
    widgets::Label(scene, w.panel, "txt_SpinHint", {0, -635}, {860, 60}, "A free spin for your victory!", 40,
                   kSoft);

    engine::SceneObject* row = nullptr;
    // The returned group is not needed: this popup has no round close button, and CONTINUE in the
    // row is its way out.
    ControlsRow(scene, w.panel, *s, &row);
    engine::Button* video = IconButton(scene, row, "btn_SpinByVideo", kPairedLeft, kPairButton, "SPIN",
                                       "play", ButtonKind::Video, [s] { s->SpinByVideo(); });
    engine::Button* next =
        widgets::LabelButton(scene, row, "btn_CloseSpinWinPopup", kPairedRight, kPairButton, "CONTINUE",
                             ButtonKind::Primary, [ui] { ui->CloseSpinWinPopup(); });
    auto* pair = row->AddComponent<VideoPair>();
    pair->video = &video->Owner();
    pair->partner = next->GetComponent<engine::RectTransform>();
    // The sides are swapped compared with the main wheel: the video is on the left, so the
    // partner's paired place is the right one.
    pair->paired = kPairedRight;
    pair->alone = {0, 0};

    BuildClaim(scene, w.root, *s);

    // The screen's close fires "CloseSpinWin"; the popup goes away with it.
    ui->anim_SpinWin = widgets::TriggerAnimator(w.root, "anim/SpinWin", {"CloseSpinWin"});
    auto* actions = w.root->AddComponent<widgets::TriggerActions>();
    actions->animator = ui->anim_SpinWin;
    engine::SceneObject* root = w.root;
    // Captures the object pointer by value, since `w` is a local that is gone by the time the
    // trigger fires.
    actions->On("CloseSpinWin", [root] { root->SetActive(false); });
    root->SetActive(false);
    ui->go_SpinWin = root;
}

} // namespace SpinWheelScreens
