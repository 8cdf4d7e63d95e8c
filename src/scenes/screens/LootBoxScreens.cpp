/*
 * Builds the box shop popup and the two full-screen claim views, and stores their changing parts
 * in the Treasure singleton. BuildPopup makes the free, normal and epic cards; Build makes the
 * single and ten-box claims on a canvas of their own. Button clicks go straight to Treasure, and
 * the opening animation's events reach it through a small relay component. Other small components
 * adjust rows, labels and badges in late update, after visibility or text may have changed. Build
 * looks up the main screen's box button by name, so that button must exist first for the notice
 * badge to be added. Lists in Treasure are appended to, so building twice on one instance would
 * leave duplicate entries.
 */
#include "scenes/screens/LootBoxScreens.h"

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "rewards/Treasure.h"
#include "scenes/ui/Motion.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace LootBoxScreens {

namespace {
using engine::Vec2;
using widgets::color::Hex;

// The cards fill this height by hand-set positions: 525 to 275, 255 to -75 and -100 to -560,
// within a panel that reaches from 630 to -630. Changing one card's height means moving its
// neighbours.
const Vec2 kPanelSize{960, 1260};
const Vec2 kPanelPos{0, -20};
constexpr float kCardWidth = 880;
const engine::Vec4 kNormalTint = Hex(0xFF8C1F);
const engine::Vec4 kEpicTint = Hex(0xB36BFF);
const engine::Vec4 kVideoTint = Hex(0x4080F2);
const engine::Vec4 kSubtle = Hex(0xC9CCE0);

// Forwards the opening animation's moments to the loot boxes.
class ChestOpening : public engine::Component {
public:
    bool OnAnimationEvent(std::string_view name) override {
        // Existing may give null, and then the event is reported as not handled instead of being
        // forwarded.
        Treasure* t = Treasure::Existing();
        if (!t) return false;
        if (name == "Burst") {
            t->OnOpeningBurst();
            return true;
        }
        if (name == "Done") {
            t->OnOpeningDone();
            return true;
        }
        // Names other than Burst and Done are not consumed. The two strings must match the event
        // names in the animation data.
        return false;
    }
};

// Keeps the shown children of a row centred, `pitch` apart: a box reveals one to five slots.
class CentredRow : public engine::Component {
public:
    float pitch = 200;
    // Recomputed on each late update, so a slot switched on or off during the frame moves the
    // others at once. Direct children that are inactive leave no gap, and child order decides the
    // order from left to right.
    void OnLateUpdate() override {
        std::vector<engine::RectTransform*> shown;
        for (engine::SceneObject* c : Owner().Children())
            if (c->ActiveSelf())
                if (auto* rt = c->GetComponent<engine::RectTransform>()) shown.push_back(rt);
        // The first centre lies half the total span to the left. With a pitch of 196, one slot
        // gives 0, two give -98 and 98, and five run from -392 to 392. The empty test matters
        // because size() is unsigned and 0 - 1 would wrap to a huge number.
        const float x0 = -0.5f * pitch * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i]->SetAnchoredPosition(
                {x0 + pitch * static_cast<float>(i), shown[i]->AnchoredPosition().y});
    }
};

// Two labels read as one line ("LEVEL 3", "+ 2100", "x 2"), centred together on their pill.
class LabelPair : public engine::Component {
public:
    engine::Ref<engine::Text> first;
    engine::Ref<engine::Text> second;
    float gap = 10;
    // Works from estimated text widths, so it follows changes of text and font size without being
    // told. With font 34, gap 8, "+" and "25", the widths are 21.08 and 42.16, the total is 71.24,
    // and the centres become -25.08 and 14.54.
    void OnLateUpdate() override {
        if (!first || !second) return;
        // A hidden first label adds neither width nor gap, which leaves the second centred alone.
        const bool both = first->Owner().ActiveSelf();
        const float w1 = both ? Width(*first) : 0.0f;
        const float w2 = Width(*second);
        const float total = w1 + w2 + (both ? gap : 0.0f);
        const float left = -0.5f * total;
        // Both positions are centres, so half a width is added from the left edge or taken from
        // the right edge.
        Place(*first, left + 0.5f * w1);
        Place(*second, left + total - 0.5f * w2);
    }

private:
    // Bold glyphs run about 0.62 of the font size wide.
    static float Width(const engine::Text& t) {
        return 0.62f * t.fontSize * static_cast<float>(t.text.size());
    }
    // Changes x and keeps the height set when the label was built.
    static void Place(engine::Text& t, float x) {
        if (auto* rt = t.Owner().GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
    }
};

// Relies on LabelButton naming its text child after the button plus "_label". If that naming
// changes this returns null, which is why callers test the result before styling it.
engine::Text* LabelOf(engine::Button* b) {
    engine::SceneObject* o = b->Owner().FindChild(b->Owner().Name() + "_label");
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

// The free box's countdown sits beside the video control, or alone in the middle without one.
class FreeBoxLayout : public engine::Component {
public:
    engine::Ref<engine::SceneObject> video;
    engine::Ref<engine::SceneObject> countDown;
    void OnLateUpdate() override {
        if (!video || !countDown) return;
        auto* rt = countDown->GetComponent<engine::RectTransform>();
        // The countdown and the video button are 250 wide at -135 and 135, so together they fill
        // the 520 holder with a gap of 20. The exact comparison below works because x is one of
        // these two constants, and it avoids moving the countdown when nothing changed.
        const float x = video->ActiveSelf() ? -135.0f : 0.0f;
        if (rt && rt->AnchoredPosition().x != x) rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
    }
};

// Either pointer may be used alone: some callers keep the button to show or hide it, others the
// label to change a price.
struct Labelled {
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

// A button whose label follows an icon (a price in gold or gems, a video's play mark).
Labelled IconButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, Vec2 pos,
                    Vec2 size, const std::string& icon, const std::string& text, widgets::ButtonKind kind,
                    std::function<void()> fn) {
    engine::Button* b = widgets::LabelButton(scene, parent, name, pos, size, text, kind, std::move(fn));
    // Icon and label scale with the button height. A 520 by 130 button gets an icon of 72.8
    // centred at x = -201.6.
    const float iconSize = size.y * 0.56f;
    widgets::Picture(scene, &b->Owner(), name + "_icon", {-size.x * 0.5f + iconSize * 0.5f + 22, 4},
                     {iconSize, iconSize}, icon);
    engine::Text* label = LabelOf(b);
    if (label) {
        auto* rt = label->Owner().GetComponent<engine::RectTransform>();
        // Shifts the label right by half the icon and narrows it, so the text is centred in the
        // space the icon leaves. For the 520 by 130 button that is x = 44.4 and a width of 407.2.
        rt->Place({iconSize * 0.5f + 8, 4}, {size.x - iconSize - 40, size.y - 16});
        // The cap holds tall buttons to one text size: a height of 130 would give 54.6 and is cut
        // to 52, while 120 gives 50.4.
        label->fontSize = std::min(52.0f, size.y * 0.42f);
    }
    return {b, label};
}

// Stacks the layers from back to front: rays, glow, chest, jewel. Each is a fraction of size, so
// the same function serves a card at 190 and the opening at 520. The tint colours rays and glow
// but not the chest, and its own alpha is replaced by the values given here.
engine::SceneObject* ChestArt(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                              Vec2 pos, float size, engine::Vec4 tint, float raysAlpha = 0.35f,
                              const std::string& jewel = "") {
    engine::SceneObject* art = widgets::Node(scene, parent, name, pos, {size, size});
    widgets::Picture(scene, art, name + "_rays", {0, 0}, {size * 1.35f, size * 1.35f}, "rays",
                     {tint.r, tint.g, tint.b, raysAlpha});
    widgets::Picture(scene, art, name + "_glow", {0, 0}, {size * 1.1f, size * 1.1f}, "glow",
                     {tint.r, tint.g, tint.b, 0.45f});
    widgets::Picture(scene, art, name + "_chest", {0, 0}, {size * 0.8f, size * 0.8f}, "chest");
    // The rarer boxes wear a jewel.
    if (!jewel.empty())
        widgets::Picture(scene, art, name + "_jewel", {0, size * 0.3f}, {size * 0.3f, size * 0.3f}, jewel);
    return art;
}

engine::SceneObject* Card(engine::Scene& scene, engine::SceneObject* panel, const std::string& name, float y,
                          float height) {
    return &widgets::Picture(scene, panel, name, {0, y}, {kCardWidth, height}, "card", widgets::color::Card())
                ->Owner();
}

// The text column right of a card's chest, its left edge at -130.
void Titles(engine::Scene& scene, engine::SceneObject* card, const std::string& name, float y,
            const std::string& title, const std::string& line, engine::Vec4 tint) {
    widgets::Label(scene, card, name + "_title", {150, y}, {560, 64}, title, 52, tint,
                   engine::TextAlignment::MiddleLeft);
    widgets::Label(scene, card, name + "_line", {150, y - 54}, {560, 48}, line, 34, kSubtle,
                   engine::TextAlignment::MiddleLeft);
}

// An open-from-stock control: the box count on a badge at its corner.
engine::Text* StockButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          Vec2 pos, Vec2 size, const std::string& countName, std::function<void()> fn,
                          engine::Ref<engine::SceneObject>& control) {
    engine::Button* b = widgets::LabelButton(scene, parent, name, pos, size, "OPEN",
                                             widgets::ButtonKind::Secondary, std::move(fn));
    control = &b->Owner();
    // Half the size is the top right corner; for a 230 by 100 button the badge lands at (105, 42),
    // slightly inside it.
    engine::Image* badge = widgets::Picture(scene, &b->Owner(), name + "_count", size * 0.5f - Vec2(10, 8),
                                            {64, 54}, "bar", widgets::color::Danger());
    return widgets::Label(scene, &badge->Owner(), countName, {0, 0}, {60, 50}, "0", 34);
}

// The two columns of a card: art and stock buttons on the left, texts and purchases on the right.
// A 520 button at 150 spans -110 to 410, clear of a 230 stock button at -300, which ends at -185,
// and of the card edge at 440.
constexpr float kArtX = -300;
constexpr float kButtonX = 150;
const Vec2 kBuySize{520, 130};
const Vec2 kStockSize{230, 100};

// Lays out the three states of the free box in one holder and registers them with NormalLBoxBtn
// and with Treasure.
void BuildFreeCard(engine::Scene& scene, Treasure& t, engine::SceneObject* panel) {
    engine::SceneObject* card = Card(scene, panel, "g_FreeBoxCard", 400, 250);
    ChestArt(scene, card, "img_FreeBox", {kArtX, 20}, 190, kNormalTint);
    engine::Image* tag = widgets::Picture(scene, card, "img_FreeBoxTag", {kArtX, -82}, {150, 50}, "bar",
                                          widgets::color::Primary());
    widgets::Label(scene, &tag->Owner(), "txt_FreeBoxTag", {0, 0}, {140, 46}, "FREE", 32);
    Titles(scene, card, "txt_FreeBox", 75, "FREE BOX", "One normal box every 10 min",
           widgets::color::White());

    engine::SceneObject* holder = widgets::Node(scene, card, "NormalLBoxBtn", {kButtonX, -55}, {520, 124});
    // Handlers capture this pointer by value, so the Treasure must live as long as the buttons do.
    Treasure* tp = &t;
    // The free button covers the whole holder and so overlaps the video button and the countdown;
    // it is meant to show without them.
    engine::Button* free =
        widgets::LabelButton(scene, holder, "btn_ClaimFree", {0, 0}, {520, 120}, "OPEN FREE",
                             widgets::ButtonKind::Primary, [tp] { tp->Button_ClaimFree(); });
    engine::Button* video =
        IconButton(scene, holder, "btn_ClaimByVideo", {135, 0}, {250, 120}, "play", "OPEN",
                   widgets::ButtonKind::Video, [tp] { tp->Button_ClaimByVideo(); })
            .button;
    engine::Image* cd = widgets::Picture(scene, holder, "g_FreeBoxCountDown", {-135, 0}, {250, 104}, "bar",
                                         Hex(0x15161F, 0.8f));
    widgets::Picture(scene, &cd->Owner(), "img_FreeBoxClock", {-88, 0}, {60, 60}, "clock");
    t.txt_NBoxTime =
        widgets::Label(scene, &cd->Owner(), "txt_FreeBoxTime", {30, 0}, {180, 80}, "00:10:00", 36);
    // Sits on the holder and not on one of the three controls, so it stays active while they are
    // switched on and off. The same goes for the layout component below.
    auto* btn = holder->AddComponent<NormalLBoxBtn>();
    btn->g_Free = &free->Owner();
    btn->g_Video = &video->Owner();
    btn->g_CountDown = &cd->Owner();
    auto* layout = holder->AddComponent<FreeBoxLayout>();
    layout->video = &video->Owner();
    layout->countDown = &cd->Owner();
    t.normalLBoxBtn = btn;
    t.btn_ClaimFree = &free->Owner();
    t.btn_ClaimVideo = &video->Owner();
}

void BuildNormalCard(engine::Scene& scene, Treasure& t, engine::SceneObject* panel) {
    engine::SceneObject* card = Card(scene, panel, "g_NormalBoxCard", 90, 330);
    ChestArt(scene, card, "img_NormalBox", {kArtX, 50}, 200, kNormalTint);
    Treasure* tp = &t;
    // One call fills two fields: the count through the return value and the button object through
    // the last argument.
    t.txt_NumberNormalBox = StockButton(
        scene, card, "btn_Button_OpenNormalBox", {kArtX, -100}, kStockSize, "txt_NumberNormalBox",
        [tp] { tp->Button_OpenNormalBox(); }, t.btn_Button_OpenNormalBox);
    Titles(scene, card, "txt_NormalBox", 115, "NORMAL BOX", "A weapon or a hero, often gold",
           widgets::color::White());
    // The price label is kept in Treasure, so the text can be changed later; "2000" is what it
    // shows until then.
    t.txt_CoinBuyBox.emplace_back(IconButton(scene, card, "btn_BuyNormalBox", {kButtonX, -60}, kBuySize,
                                             "gold", "2000", widgets::ButtonKind::Primary,
                                             [tp] { tp->BuyNormalBox(); })
                                      .label);
}

// Same plan as the normal card with ten-box controls added, the left column holding stock and the
// right column purchases.
void BuildEpicCard(engine::Scene& scene, Treasure& t, engine::SceneObject* panel) {
    engine::SceneObject* card = Card(scene, panel, "g_EpicBoxCard", -330, 460);
    ChestArt(scene, card, "img_EpicBox", {kArtX, 105}, 220, kEpicTint, 0.45f, "gem");
    Treasure* tp = &t;
    t.txt_NumberEpicBox = StockButton(
        scene, card, "btn_Button_OpenEpicBox", {kArtX, -75}, kStockSize, "txt_NumberEpicBox",
        [tp] { tp->Button_OpenEpicBox(); }, t.btn_Button_OpenEpicBox);
    engine::Button* x10 =
        widgets::LabelButton(scene, card, "btn_Button_OpenEpicBoxX10", {kArtX, -180}, {230, 90}, "OPEN x10",
                             widgets::ButtonKind::Secondary, [tp] { tp->Button_OpenEpicBoxX10(); });
    // A smaller font keeps eight characters inside 230: by the estimate LabelPair uses, 8 x 0.62 x
    // 36 is about 179.
    if (engine::Text* l = LabelOf(x10)) l->fontSize = 36;
    t.btn_Button_OpenEpicBoxX10 = &x10->Owner();
    Titles(scene, card, "txt_EpicBox", 180, "EPIC BOX", "Up to 5 rewards, higher levels", kEpicTint);
    // The gem prices here and on the ten-box button are fixed texts whose labels are not handed to
    // Treasure. Keep them in step with what the purchase methods charge.
    IconButton(scene, card, "btn_BuyEpicBox", {kButtonX, 20}, kBuySize, "gem", "300",
               widgets::ButtonKind::Primary, [tp] { tp->BuyEpicBox(); });
    // The button is kept to carry the tag, which is its child and so moves and hides with it.
    engine::Button* ten = IconButton(scene, card, "btn_BuyEpicBoxx10", {kButtonX, -135}, kBuySize, "gem",
                                     "2700", widgets::ButtonKind::Primary, [tp] { tp->BuyEpicBoxx10(); })
                              .button;
    // Ten boxes for the price of nine.
    engine::Image* tag = widgets::Picture(scene, &ten->Owner(), "img_BuyEpicBoxx10_tag", {190, 62}, {150, 48},
                                          "bar", widgets::color::Danger());
    widgets::Label(scene, &tag->Owner(), "txt_BuyEpicBoxx10_tag", {0, 0}, {146, 44}, "10 BOXES", 28);
}

// ---------------------------------------------------------------------------------------------
// Claim screens

// A hero's level badge shows while its text does.
class LevelBadge : public engine::Component {
public:
    engine::Ref<engine::SceneObject> badge;
    engine::Ref<engine::Text> text;
    // Badge and text are siblings, so hiding the text doesn't hide the badge by itself. This runs
    // on the slot root, which stays active while the badge is off; on the badge itself it could
    // not switch it back on.
    void OnLateUpdate() override {
        if (badge && text && badge->ActiveSelf() != text->Owner().ActiveSelf())
            badge->SetActive(text->Owner().ActiveSelf());
    }
};

// Builds one reward slot and returns its ChestUI with the parts filled in. summary selects the
// compact form for the ten-box grid, without the shine and with an "x" before the number. The slot
// starts both inactive and at zero opacity, so activating it alone doesn't make it visible.
ChestUI* RevealSlot(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, Vec2 pos,
                    float tile, bool summary) {
    engine::SceneObject* root = widgets::Node(scene, parent, name, pos, {tile, tile + 60});
    auto* group = root->AddComponent<engine::Group>();
    group->opacity = 0;
    auto* ui = root->AddComponent<ChestUI>();
    ui->slot = root;
    ui->group = group;
    // Offsets were laid out for a tile of 180 and scale from there: 176 gives about 0.98 and 128
    // about 0.71.
    const float k = tile / 180.0f;
    if (!summary)
        widgets::Picture(scene, root, "img_Shine", {0, 30 * k}, {tile * 1.45f, tile * 1.45f}, "glow",
                         Hex(0xFFE27A, 0.55f));
    widgets::Picture(scene, root, "img_Frame", {0, 30 * k}, {tile, tile}, "slot", widgets::color::Border());
    // Smaller than the frame by 12 units at full scale, which leaves a border of 6 on each side.
    ui->bg = widgets::Picture(scene, root, "img_Background", {0, 30 * k}, {tile - 12 * k, tile - 12 * k}, "");
    ui->icon = widgets::Picture(scene, root, "img_Icon", {0, 34 * k}, {tile * 0.8f, tile * 0.8f}, "");
    engine::Image* pill = widgets::Picture(scene, root, "g_Amount", {0, -tile * 0.5f + 4 * k},
                                           {tile + 16 * k, 54 * k}, "bar", Hex(0x15161F, 0.9f));
    // Pure scaling would make the summary text too small, so 4 is added: a tile of 128 gets about
    // 25.3 instead of 21.3.
    const float font = summary ? 30 * k + 4 : 34 * k;
    ui->txt_Type = widgets::Label(scene, &pill->Owner(), "txt_Type", {0, 0}, {tile, 50 * k},
                                  summary ? "x" : "", font, widgets::color::Gold());
    ui->txt_Number = widgets::Label(scene, &pill->Owner(), "txt_Number", {0, 0}, {tile, 50 * k}, "", font);
    // Type and number start at the same centre and would overlap; the pair component sets them
    // side by side.
    auto* pair = pill->Owner().AddComponent<LabelPair>();
    pair->first = ui->txt_Type;
    pair->second = ui->txt_Number;
    pair->gap = 8 * k;
    // A hero's level, the bare number as the inventory shows it.
    engine::Image* lv = widgets::Picture(scene, root, "g_Level", {tile * 0.5f - 22 * k, tile * 0.5f + 8 * k},
                                         {56 * k, 50 * k}, "bar", widgets::color::Secondary());
    // A child of the root, not of the badge, and created after it so the number draws in front.
    // LevelBadge keeps the two in step.
    ui->txt_Level = widgets::Label(scene, root, "txt_Level", {tile * 0.5f - 22 * k, tile * 0.5f + 8 * k},
                                   {54 * k, 48 * k}, "", 32 * k);
    auto* follow = root->AddComponent<LevelBadge>();
    follow->badge = &lv->Owner();
    follow->text = ui->txt_Level;
    lv->Owner().SetActive(false);
    ui->txt_Level->Owner().SetActive(false);
    auto* anim = root->AddComponent<engine::Animator>();
    anim->drivesProperties = true;
    // On a failed load the slot is still returned, but its Animator has no controller, so nothing
    // plays to raise the opacity from zero.
    if (auto ctl = engine::AnimatorController::Load("anim/ChestSlot"))
        anim->SetController(ctl.value());
    else
        engine::Log::Error(ctl.error());
    ui->anim = anim;
    root->SetActive(false);
    return ui;
}

// Makes a root that covers the canvas with a dark layer as its first child, so whatever is added
// later draws in front of it.
engine::SceneObject* FullScreen(engine::Scene& scene, engine::SceneObject* canvas, const std::string& name) {
    engine::SceneObject* root = widgets::Fill(scene, canvas, name);
    auto* dim = widgets::Fill(scene, root, name + "_dim")->AddComponent<engine::Image>();
    dim->sprite = "";
    dim->color = {0.03f, 0.03f, 0.07f, 0.94f};
    // The layer takes pointer input, so the screens underneath can't be clicked while a claim is
    // open.
    dim->raycastTarget = true;
    return root;
}

// Builds the view for one opening in drawing order: chest, rays, rewards, follow-up buttons, skip.
// Chest, rewards and buttons are separate nodes under one root, so a single Animator there can
// drive the whole sequence.
void BuildSingleClaim(engine::Scene& scene, Treasure& t, engine::SceneObject* canvas) {
    engine::SceneObject* root = FullScreen(scene, canvas, "g_ClaimSingle");
    Treasure* tp = &t;

    // The chest: shakes, bursts open, then the rewards pop out one by one.
    engine::SceneObject* chest = widgets::Node(scene, root, "g_Chest", {0, 220}, {520, 520});
    chest->AddComponent<engine::Group>();
    // The order fixes the index in chestModel: 0 is the video box with a play mark, 1 the normal
    // tint, 2 gold, and 3 the epic tint with a gem. The models share one spot and start hidden.
    const engine::Vec4 tints[] = {kVideoTint, kNormalTint, widgets::color::Gold(), kEpicTint};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* model = ChestArt(scene, chest, "chestModel_" + std::to_string(i), {0, 0}, 520,
                                              tints[i], 0.5f, i == 3 ? "gem" : "");
        if (i == 0) widgets::Picture(scene, model, "chestModel_0_play", {0, -30}, {120, 120}, "play");
        model->SetActive(false);
        t.chestModel.emplace_back(model);
    }

    engine::Image* rays =
        widgets::Picture(scene, root, "img_ClaimBox", {0, 120}, {1000, 1000}, "rays", Hex(0xFFE27A, 0.45f));
    // Created between the chest and the rewards, so the rays cover the first and stay behind the
    // second.
    t.img_ClaimBox = rays;
    rays->Owner().SetActive(false);

    engine::SceneObject* reveal = widgets::Node(scene, root, "g_WeaponReveal", {0, 0}, {1000, 600});
    engine::Text* title = widgets::OutlinedLabel(scene, reveal, "txt_ClaimTitle", {0, 560}, {900, 130},
                                                 "YOU GOT", 110, widgets::color::Gold());
    (void)title;
    engine::SceneObject* row = widgets::Node(scene, reveal, "g_RevealRow", {0, 100}, {1000, 260});
    // A pitch of 196 leaves 20 between tiles of 176, and five of them span 960 of the row's 1000.
    // The slots are built at zero because this component places them.
    row->AddComponent<CentredRow>()->pitch = 196;
    for (int i = 0; i < Treasure::kSingleSlots; ++i)
        t.treasureUI.emplace_back(
            RevealSlot(scene, row, "treasureUI_" + std::to_string(i), {0, 0}, 176, false));
    engine::Image* more = widgets::Picture(scene, reveal, "g_MoreTreasure", {0, 330}, {420, 70}, "ribbon",
                                           widgets::color::Danger());
    widgets::Label(scene, &more->Owner(), "txt_MoreTreasure", {0, 6}, {380, 60}, "BONUS REWARD!", 40);
    t.g_MoreTreasure = &more->Owner();
    more->Owner().SetActive(false);
    t.g_WeaponReveal = reveal;
    reveal->SetActive(false);

    // What comes next, shown once the opening is over.
    engine::SceneObject* next = widgets::Node(scene, root, "g_NextBox", {0, -560}, {1000, 420});
    // Treasure receives the Group rather than the object, and the node is left active, unlike the
    // reveal above.
    t.g_NextBoxGroup = next->AddComponent<engine::Group>();
    // An empty node, so index 0 has an object like the others but offers no button.
    t.nextBoxs[0] = widgets::Node(scene, next, "nextBoxs_0", {0, 90}, {10, 10});
    // Entries 1 to 3 share one position, so showing more than one would stack them. Entries 1 and
    // 3 open a box from stock, normal and epic, while 2 buys an epic box with gems.
    t.nextBoxs[1] =
        &widgets::LabelButton(scene, next, "nextBoxs_1", {0, 90}, {600, 130}, "OPEN ANOTHER",
                              widgets::ButtonKind::Secondary, [tp] { tp->Button_OpenNormalBox(); })
             ->Owner();
    t.nextBoxs[2] = &IconButton(scene, next, "nextBoxs_2", {0, 90}, {600, 130}, "gem", "300  ANOTHER",
                                widgets::ButtonKind::Secondary, [tp] { tp->BuyEpicBox(); })
                         .button->Owner();
    t.nextBoxs[3] = &widgets::LabelButton(scene, next, "nextBoxs_3", {0, 90}, {600, 130}, "OPEN ANOTHER",
                                          widgets::ButtonKind::Secondary, [tp] { tp->Button_OpenEpicBox(); })
                         ->Owner();
    for (auto& n : t.nextBoxs)
        if (n) n->SetActive(false);
    widgets::LabelButton(scene, next, "btn_Claim", {0, -100}, {520, 150}, "CLAIM",
                         widgets::ButtonKind::Primary, [tp] { tp->Claim(); });

    // Added last among the widgets, so it stays in front of the rewards and can be pressed during
    // the opening.
    engine::Button* skip = widgets::LabelButton(scene, root, "btn_ButtonSkip", {350, 700}, {260, 110}, "SKIP",
                                                widgets::ButtonKind::Secondary, [tp] { tp->ButtonSkip(); });
    t.btn_ButtonSkip = &skip->Owner();
    skip->Owner().SetActive(false);

    auto* anim = root->AddComponent<engine::Animator>();
    anim->drivesProperties = true;
    if (auto ctl = engine::AnimatorController::Load("anim/LootBoxOpen"))
        anim->SetController(ctl.value());
    else
        engine::Log::Error(ctl.error());
    // Placed on the same object as the Animator whose Burst and Done events it forwards.
    root->AddComponent<ChestOpening>();
    t.anim_Opening = anim;
    t.g_ClaimSingle = root;
    root->SetActive(false);
}

// Builds the summary of a ten-box opening. There is no opening Animator or skip button here; the
// slots carry their own animators, and CLAIM calls the same method as in the single view.
void BuildTenClaim(engine::Scene& scene, Treasure& t, engine::SceneObject* canvas) {
    engine::SceneObject* root = FullScreen(scene, canvas, "g_ClaimX10");
    Treasure* tp = &t;
    widgets::OutlinedLabel(scene, root, "txt_ClaimX10Title", {0, 735}, {900, 120}, "10 BOXES", 100,
                           widgets::color::Gold());
    engine::SceneObject* chest = widgets::Node(scene, root, "g_ChestX10", {0, 572}, {190, 190});
    // Index 0 in chestModelx10 is the normal box and 1 the epic one, a shorter numbering than in
    // chestModel.
    const engine::Vec4 tints[] = {kNormalTint, kEpicTint};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* model = ChestArt(scene, chest, "chestModelx10_" + std::to_string(i), {0, 0}, 190,
                                              tints[i], 0.5f, i == 1 ? "gem" : "");
        model->SetActive(false);
        t.chestModelx10.emplace_back(model);
    }
    engine::Image* grid = widgets::Picture(scene, root, "g_GridX10", {0, -70}, {1000, 1060}, "panel",
                                           widgets::color::Panel(), true);
    constexpr int kColumns = 6;
    constexpr float kPitchX = 160, kPitchY = 170, kTile = 128;
    for (int i = 0; i < Treasure::kSlotsX10; ++i) {
        // Fills row by row. Slot 7 is column 1 of row 1, at x = -1.5 x 160 = -240 and y = 365 -
        // 170 = 195. The 2.5 is half of the last column index, so it must change with kColumns to
        // keep the grid centred.
        const int c = i % kColumns, r = i / kColumns;
        const Vec2 pos{(static_cast<float>(c) - 2.5f) * kPitchX, 365 - static_cast<float>(r) * kPitchY};
        t.slotBoxs_x10.emplace_back(
            RevealSlot(scene, &grid->Owner(), "slotBoxs_x10_" + std::to_string(i), pos, kTile, true));
    }
    widgets::LabelButton(scene, root, "btn_Claim", {0, -740}, {520, 150}, "CLAIM",
                         widgets::ButtonKind::Primary, [tp] { tp->Claim(); });
    t.g_ClaimX10 = root;
    root->SetActive(false);
}
} // namespace

// Builds the shop under the given parent and returns its root, inactive, for the caller to open.
// UIManager and Treasure must be available, as both results are used without a test.
engine::SceneObject* BuildPopup(engine::Scene& scene, engine::SceneObject* parent) {
    UIManager* u = UIManager::Instance();
    Treasure* t = Treasure::Instance();
    auto pop = widgets::MakePopup(scene, parent, "lootBoxPopup", kPanelSize, kPanelPos, "BOXES",
                                  "btn_CloseLootBoxPopup", [u] { u->CloseLootBoxPopup(); });
    BuildFreeCard(scene, *t, pop.panel);
    BuildNormalCard(scene, *t, pop.panel);
    BuildEpicCard(scene, *t, pop.panel);
    pop.root->SetActive(false);
    return pop.root;
}

// Independent of BuildPopup apart from the shared Treasure. Both claim views are left hidden.
void Build(engine::Scene& scene) {
    Treasure* t = Treasure::Instance();
    auto* canvas = scene.CreateObject("LootBoxCanvas")->AddComponent<engine::Canvas>();
    // Over the popups and the win popup, under the balances and the notices.
    canvas->sortOrder = 44;
    BuildSingleClaim(scene, *t, &canvas->Owner());
    BuildTenClaim(scene, *t, &canvas->Owner());
    // If the button isn't found the badge is skipped without a message, and g_Notice gets no entry
    // from here.
    if (engine::SceneObject* icon = engine::UiFindAny(scene, "Btn_LootBox")) {
        engine::SceneObject* badge = widgets::Badge(scene, icon, "g_LootBoxNotice", {58, 58});
        badge->SetActive(false);
        t->g_Notice.emplace_back(badge);
    }
}

} // namespace LootBoxScreens
