/*
 * Builds a tutorial of five steps, each a dimmed full-screen panel that carries working copies of
 * real controls with bubbles and pointing hands. Build creates the canvas and the Tutorial object,
 * then the step builders look up the real controls, make copies through Builder and store each
 * copy with its hint in the Tutorial. At run time small components keep the copies in place and
 * mirror changing content, while presses on a copy go to Tutorial's methods. The real controls
 * have to exist before Build runs, since they are looked up only once. The skill pointer is built
 * apart, under the upgrade panel.
 */
#include "scenes/screens/TutorialScreens.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/StopTime.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "inventory/Button_Weapon.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "progression/PanelUpgrade.h"
#include "progression/UpgradeInfor.h"
#include "progression/UpgradeManager.h"
#include "rewards/Treasure.h"
#include "scenes/ui/Widgets.h"
#include "ui/PanelTutorial.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

namespace TutorialScreens {

namespace {
using engine::Vec2;
using widgets::color::Hex;

// CanvasCentre subtracts this from a control's centre, so a control in the middle of the canvas
// yields an offset of (0, 0).
const Vec2 kHalfCanvas = engine::Canvas::ReferenceSize() * 0.5f;
const engine::Vec4 kGlow = Hex(0xFFC729, 0.85f);
constexpr float kDim = 0.62f;
constexpr float kHandSize = 150;
constexpr float kBubbleFont = 46;
// Where PanelTutorial puts the hand for the skill image, from the panel's centre.
const Vec2 kSkillHandPlace{-369, 35};
const Vec2 kBubbleSize{900, 170};

// Passes null straight through, so callers can hand in the result of a failed lookup and test only
// the returned pointer.
engine::RectTransform* RectOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// The centre of a control on the canvas, as an offset from the canvas centre.
bool CanvasCentre(engine::SceneObject* o, Vec2& out) {
    engine::RectTransform* rt = RectOf(o);
    if (!rt) return false;
    const engine::UiRect r = rt->CanvasRect();
    // An empty rectangle has no usable centre. The output is left untouched on failure, so callers
    // must check the result before reading it.
    if (r.Empty()) return false;
    out = r.Center() - kHalfCanvas;
    return true;
}

// Keeps a copy on its real control, wherever the real one's screen puts it (popups slide in, the grid
// scrolls). The hand variant bobs towards the control. Runs on the real clock: the weapon step is paused.
class FollowControl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> real;
    // The final position is the real control's centre plus offset, plus a share of bob that swings
    // between none and all of it. Copies leave both at zero and so sit exactly on the control;
    // hands set both.
    Vec2 offset{0.0f};
    Vec2 bob{0.0f};

    // Placing at once keeps the copy from showing at a stale position when its panel appears. The
    // reset phase starts the bob at its midpoint, since sin(0) gives k = 0.5.
    void OnEnable() override {
        phase_ = 0;
        Place();
    }
    void OnUpdate() override {
        // Five radians a second make one full bob last about 1.26 seconds.
        phase_ += engine::Time::UnscaledDeltaTime() * 5.0f;
        Place();
    }

private:
    void Place() {
        Vec2 c;
        engine::RectTransform* own = RectOf(&Owner());
        // With no real control, or one whose rectangle is empty, the owner stays where it last
        // was. A copy that was never placed keeps the position it was created with.
        if (!own || !CanvasCentre(real.Get(), c)) return;
        const float k = 0.5f + 0.5f * std::sin(phase_);
        // The value is measured from the canvas centre, so the owner's anchor has to lie there
        // too. Under a parent that is itself off centre, the copy would be shifted by that much
        // again.
        own->SetAnchoredPosition(c + offset + bob * k);
    }
    float phase_ = 0;
};

// A hand that slides from one copy to another, over and over: the drag to make.
class SlideHint : public engine::Component {
public:
    engine::Ref<engine::SceneObject> from;
    engine::Ref<engine::SceneObject> to;
    // A constant shift of the hand from the path between the two centres, the same at both ends.
    Vec2 grip{85, -25};
    static constexpr float kCycle = 1.6f;

    void OnEnable() override { t_ = 0; }
    void OnUpdate() override {
        // t_ is the share of the cycle that has passed. Of the 1.6 seconds, the hand rests for
        // 0.24 (until t_ is 0.15), glides for 1.04 (until 0.8) and rests on the target for the
        // last 0.32.
        t_ += engine::Time::UnscaledDeltaTime() / kCycle;
        // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the rhythm does not
        // depend on the frame rate: 1.02 carries on as 0.02.
        if (t_ > 1.0f) t_ -= 1.0f;
        Vec2 a, b;
        engine::RectTransform* own = RectOf(&Owner());
        if (!own || !CanvasCentre(from.Get(), a) || !CanvasCentre(to.Get(), b)) return;
        // Rest on the source, glide over, rest on the target.
        const float s = std::clamp((t_ - 0.15f) / 0.65f, 0.0f, 1.0f);
        // Smoothstep easing: the speed is zero at both ends, so the hand leaves and arrives
        // softly. For example, s = 0.25 gives about 0.16 and s = 0.5 gives 0.5.
        const float eased = s * s * (3.0f - 2.0f * s);
        own->SetAnchoredPosition(a + (b - a) * eased + grip);
    }

private:
    float t_ = 0;
};

// The glow ring behind a copy breathes, so the eye finds it.
class GlowPulse : public engine::Component {
public:
    void OnUpdate() override {
        phase_ += engine::Time::UnscaledDeltaTime() * 4.0f;
        // The scale swings between 0.94 and 1.06, once in about 1.57 seconds. It is written
        // outright at every update, so the owner cannot keep a scale of its own.
        const float s = 1.0f + 0.06f * std::sin(phase_);
        transform().SetLocalScale({s, s, 1.0f});
    }

private:
    float phase_ = 0;
};

// A copy's pointer operations: press, release, and a drop onto it.
class CopyPress : public engine::PointerHandler {
public:
    // A function left unset means that the copy does not take that operation. HandledEvents
    // derives its mask from these, so a copy with only drop set reports no press events.
    std::function<void()> down, up, drop;

    void OnPointerDown(engine::PointerEvent&) override {
        transform().SetLocalScale({0.94f, 0.94f, 1.0f});
        if (down) down();
    }
    void OnPointerUp(engine::PointerEvent&) override {
        transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (up) up();
    }
    void OnDrop(engine::PointerEvent&) override {
        if (drop) drop();
    }
    unsigned HandledEvents() const override {
        unsigned k = 0;
        // Either function claims both events, because the pair also works the scale: OnPointerDown
        // shrinks the copy and OnPointerUp brings it back. Claiming the press alone would leave
        // the copy shrunken.
        if (down || up) k |= engine::kPointerDown | engine::kPointerUp;
        if (drop) k |= engine::kPointerDrop;
        return k;
    }
};

// A slot copy shows what the real slot holds.
class MirrorSlot : public engine::Component {
public:
    engine::Ref<WeaponInventory> slot;
    widgets::ItemTile tile;

    // Copying on enable as well as on update gives the tile its current look as soon as the panel
    // appears.
    void OnEnable() override { Copy(); }
    void OnUpdate() override { Copy(); }

private:
    void Copy() {
        WeaponInventory* s = slot.Get();
        // Without a slot the tile simply keeps the look it has.
        if (!s) return;
        if (s->img_Background && tile.background) {
            tile.background->sprite = s->img_Background->sprite;
            tile.background->color = s->img_Background->color;
        }
        if (s->img_Weapon && tile.icon) {
            tile.icon->sprite = s->img_Weapon->sprite;
            tile.icon->color = s->img_Weapon->color;
        }
        if (s->img_State && tile.frame) tile.frame->sprite = s->img_State->sprite;
        // A real slot that has no level badge counts as one whose badge is off, so the copy's
        // badge is hidden and does not keep an earlier state. The number badge follows the same
        // rule.
        if (tile.levelBadge) tile.levelBadge->SetActive(s->g_level && s->g_level->ActiveSelf());
        if (tile.levelText && s->txt_level) tile.levelText->text = s->txt_level->text;
        if (tile.numberBadge) tile.numberBadge->SetActive(s->g_number && s->g_number->ActiveSelf());
        if (tile.numberText && s->txt_number) tile.numberText->text = s->txt_number->text;
    }
};

// The weapon button copy shows the dealt item and its cost.
class MirrorWeapon : public engine::Component {
public:
    engine::Ref<Button_Weapon> button;
    engine::Ref<engine::Image> bg, icon;
    engine::Ref<engine::Text> mana;

    void OnEnable() override { Copy(); }
    void OnUpdate() override { Copy(); }

private:
    void Copy() {
        Button_Weapon* b = button.Get();
        if (!b) return;
        // Only the sprites and the cost text are mirrored; the colours stay as BuildWeapon set
        // them.
        if (b->img_BG && bg) bg->sprite = b->img_BG->sprite;
        if (b->img_Icon && icon) icon->sprite = b->img_Icon->sprite;
        if (b->txt_mana && mana) mana->text = b->txt_mana->text;
    }
};

// Overwrites the copy at every update while both texts are set, so a value written to the copy by
// hand does not last. Nothing is copied on enable, so the label keeps its starting text until the
// first update.
class MirrorText : public engine::Component {
public:
    engine::Ref<engine::Text> source, copy;
    void OnUpdate() override {
        if (source && copy) copy->text = source->text;
    }
};

// Searches depth first and returns the first match: a child is tested before its own subtree, and
// that subtree before the next sibling. The root's own name is not tested. A null root gives null,
// so a failed lookup can be passed in.
engine::SceneObject* Descendant(engine::SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::SceneObject* c : root->Children()) {
        if (c->Name() == name) return c;
        if (engine::SceneObject* d = Descendant(c, name)) return d;
    }
    return nullptr;
}

// Helpers shared by the step builders. Both references are borrowed, and the Builder itself lives
// only as long as the call to Build. That is why the press handlers capture the Tutorial pointer
// and not the Builder, which is gone by the time they run.
struct Builder {
    engine::Scene& scene;
    Tutorial& tut;

    // A full-screen step panel with its dim, hidden until the step begins.
    engine::SceneObject* Panel(engine::SceneObject* canvas, int step) {
        // The step must be a valid index of g_tutors. The dim becomes the root's first child,
        // ahead of the copies and hints that are added later. The panel is still active on return;
        // Build switches it off once every step is built.
        engine::SceneObject* root = widgets::Fill(scene, canvas, "g_tutors_" + std::to_string(step));
        auto* dim =
            widgets::Fill(scene, root, "img_TutorDim_" + std::to_string(step))->AddComponent<engine::Image>();
        dim->sprite = "";
        dim->color = {0, 0, 0, kDim};
        tut.g_tutors[static_cast<size_t>(step)] = root;
        return root;
    }

    // A node that sits on the real control; the glow ring behind it.
    engine::SceneObject* CopyNode(engine::SceneObject* parent, const std::string& name,
                                  engine::SceneObject* real, Vec2 size, bool round) {
        // Only this outer node follows the real control; the glow, the ring and the control copy
        // are its children and move with it. The node's name gets a suffix so that the child
        // inside can carry the plain name, by which BuildUpgrade finds the button's face.
        engine::SceneObject* node = widgets::Node(scene, parent, name + "_copy", {0, 0}, size);
        node->AddComponent<FollowControl>()->real = real;
        // The glow outgrows the control by a share and a fixed margin: a round copy of 160 units
        // gets a glow of 160 * 1.35 + 40 = 256 and a ring of 196.
        engine::Image* glow =
            widgets::Picture(scene, node, name + "_glow", {0, 0}, size * 1.35f + Vec2(40, 40), "glow", kGlow);
        glow->Owner().AddComponent<GlowPulse>();
        if (round)
            widgets::Picture(scene, node, name + "_ring", {0, 0}, size + Vec2(36, 36), "ring", Hex(0xFFE27A));
        return node;
    }

    // A hint: the bubble at a fixed place and the hand bobbing on the real control.
    engine::SceneObject* Hint(engine::SceneObject* parent, const std::string& name, const std::string& text,
                              Vec2 bubblePos, engine::SceneObject* real, Vec2 handOffset = {60, -70}) {
        engine::SceneObject* hint = widgets::Fill(scene, parent, name);
        Bubble(hint, name + "_bubble", text, bubblePos);
        // When the real control was not found there is nothing to point at, so the hint consists
        // of the bubble alone.
        if (real) Hand(hint, name + "_hand", real, handOffset);
        return hint;
    }

    void Bubble(engine::SceneObject* parent, const std::string& name, const std::string& text, Vec2 pos) {
        // The shadow has the bubble's shape, sits 10 units lower and is created first, so that the
        // bubble lies over it.
        engine::Image* shadow = widgets::Picture(scene, parent, name + "_shadow", pos + Vec2(0, -10),
                                                 kBubbleSize, "bubble", {0, 0, 0, 0.4f});
        (void)shadow;
        engine::Image* bubble =
            widgets::Picture(scene, parent, name, pos, kBubbleSize, "bubble", Hex(0xFFF6DD));
        widgets::Label(scene, &bubble->Owner(), "txt_" + name, {0, 0}, kBubbleSize - Vec2(60, 24), text,
                       kBubbleFont, Hex(0x2A2D3E));
    }

    engine::SceneObject* Hand(engine::SceneObject* parent, const std::string& name, engine::SceneObject* real,
                              Vec2 offset) {
        engine::Image* hand = widgets::Picture(scene, parent, name, offset, {kHandSize, kHandSize}, "hand",
                                               widgets::color::White());
        auto* follow = hand->Owner().AddComponent<FollowControl>();
        follow->real = real;
        follow->offset = offset;
        // Taps towards the control's centre.
        const float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // The offset reversed and scaled to a length of 22 units: {60, -70} is about 92.2 long and
        // gives roughly (-14.3, 16.7). A zero offset has no direction and would divide by zero, so
        // it gets no bob.
        follow->bob = len > 0 ? offset * (-22.0f / len) : Vec2(0, 0);
        return &hand->Owner();
    }

    // Either end may move, as SlideHint reads both centres afresh at every update. Callers pass
    // copies as the ends where they can, since those already follow the real controls.
    engine::SceneObject* Slide(engine::SceneObject* parent, const std::string& name,
                               engine::SceneObject* from, engine::SceneObject* to) {
        engine::Image* hand = widgets::Picture(scene, parent, name, {0, 0}, {kHandSize, kHandSize}, "hand",
                                               widgets::color::White());
        auto* slide = hand->Owner().AddComponent<SlideHint>();
        slide->from = from;
        slide->to = to;
        return &hand->Owner();
    }

    // A label button copy over a rectangular control.
    engine::SceneObject* ButtonCopy(engine::SceneObject* parent, const std::string& op,
                                    engine::SceneObject* real, Vec2 size, const std::string& label,
                                    widgets::ButtonKind kind, std::function<void()> action, float font = 0) {
        engine::SceneObject* node = CopyNode(parent, "btn_" + op, real, size, false);
        engine::Button* b =
            widgets::LabelButton(scene, node, "btn_" + op, {0, 0}, size, label, kind, std::move(action));
        // A font of 0 keeps the size that the label was created with. The label is found by its
        // name, the button's name plus a suffix; if there is no such child, the size stays as it
        // is.
        if (font > 0)
            if (engine::SceneObject* l = b->Owner().FindChild("btn_" + op + "_label"))
                if (auto* t = l->GetComponent<engine::Text>()) t->fontSize = font;
        return node;
    }

    // A round icon copy (the main screen's bar, a close X).
    engine::SceneObject* RoundCopy(engine::SceneObject* parent, const std::string& op,
                                   engine::SceneObject* real, float diameter, const std::string& icon,
                                   engine::Vec4 tint, const std::string& label,
                                   std::function<void()> action) {
        engine::SceneObject* node = CopyNode(parent, "btn_" + op, real, {diameter, diameter}, true);
        engine::Button* b =
            widgets::RoundButton(scene, node, "btn_" + op, {0, 0}, diameter, icon, tint, std::move(action));
        if (!label.empty()) {
            // The pill hangs beneath the button: at a diameter of 160 the circle ends at y = -80,
            // and the pill's top edge is at -108 + 26 = -82. It is the button's child, so it moves
            // and scales with it.
            engine::Image* pill = widgets::Picture(scene, &b->Owner(), "btn_" + op + "_pill", {0, -108},
                                                   {188, 52}, "bar", Hex(0x15161F, 0.85f));
            widgets::Label(scene, &pill->Owner(), "btn_" + op + "_text", {0, 0}, {180, 48}, label, 34);
        }
        return node;
    }

    // A slot copy that takes a press and a release, or a drop.
    engine::SceneObject* SlotCopy(engine::SceneObject* parent, const std::string& name, WeaponInventory* slot,
                                  float size, std::function<void()> down, std::function<void()> up,
                                  std::function<void()> drop) {
        // A missing slot still yields a tile. The follower and the mirror both do nothing on a
        // null target, so the tile stays at its parent's centre with its starting look.
        engine::SceneObject* real = slot ? &slot->Owner() : nullptr;
        engine::SceneObject* node = CopyNode(parent, name, real, {size, size}, false);
        widgets::ItemTile tile = widgets::MakeItemTile(scene, node, name, {0, 0}, size, "slot_frame", "");
        // MirrorSlot does not touch the lock layers, so switching them off once here is enough.
        tile.lock->SetActive(false);
        tile.lockFront->SetActive(false);
        auto* mirror = tile.root->AddComponent<MirrorSlot>();
        mirror->slot = slot;
        mirror->tile = tile;
        // The handler sits on the tile and not on the outer node, so a press shrinks the tile
        // while the glow keeps its size.
        auto* press = tile.root->AddComponent<CopyPress>();
        press->down = std::move(down);
        press->up = std::move(up);
        press->drop = std::move(drop);
        return node;
    }
};

WeaponInventory* Slot(WeaponManager* wm, int index) {
    // A null manager or an index outside the list gives null, which SlotCopy accepts. The sign is
    // tested before the cast, since a negative index would turn into a huge unsigned value.
    if (!wm || index < 0 || static_cast<size_t>(index) >= wm->weaponInventories.size()) return nullptr;
    return wm->weaponInventories[static_cast<size_t>(index)];
}

// The slots of the two drags: [source, target].
constexpr int kMergeSource = 8, kMergeTarget = 0;
// These are indices into WeaponManager's weaponInventories. BuildInventory draws the sources, 8
// and 10, at the grid tile's size and the targets, 0 and 4, at the equip tile's size, so a change
// of index may call for a change of size.
constexpr int kWearSource = 10, kWearTarget = 4;
constexpr float kGridTile = 160, kEquipTile = 170;

// Step 0: the first fight.
void BuildFight(Builder& b, engine::SceneObject* canvas, UIManager& ui) {
    Tutorial* t = &b.tut;
    engine::SceneObject* panel = b.Panel(canvas, 0);
    engine::SceneObject* fight = ui.uiFightBtn ? &ui.uiFightBtn->Owner() : nullptr;
    engine::SceneObject* copy = b.ButtonCopy(
        panel, "Button_Fight", fight, {560, 180}, "FIGHT", widgets::ButtonKind::Primary,
        [t] { t->Button_Fight(); }, 84);
    engine::SceneObject* hint =
        b.Hint(panel, "g_HintFight", "Tap FIGHT to start the battle!", {0, -180}, fight, {170, -80});
    // The pair is stored with the copy first and the hint second; the stages of the later steps
    // use the same order.
    t->g_fight = {copy, hint};
}

// Step 1: the first cast, with the battle paused.
void BuildWeapon(Builder& b, engine::SceneObject* canvas, WeaponManager* wm) {
    Tutorial* t = &b.tut;
    engine::SceneObject* panel = b.Panel(canvas, 1);
    // It sits on the panel itself, so it is enabled and disabled together with this step. The
    // hands and glows keep moving meanwhile because they run on unscaled time.
    panel->AddComponent<StopTime>();
    // An empty weapon list gives null here, which the follower and MirrorWeapon treat as nothing
    // to copy.
    Button_Weapon* real = wm && !wm->buttonSlot_Weapons.empty() ? wm->buttonSlot_Weapons[0] : nullptr;
    t->button_Weapon1 = real;
    engine::SceneObject* realObj = real ? &real->Owner() : nullptr;
    constexpr float kSize = 200;
    engine::SceneObject* node = b.CopyNode(panel, "btn_Button_Weapon", realObj, {kSize, kSize}, false);
    engine::Image* bg = widgets::Picture(b.scene, node, "btn_Button_Weapon", {0, 0}, {kSize, kSize}, "slot",
                                         widgets::color::White(), true);
    engine::Image* icon = widgets::Picture(b.scene, &bg->Owner(), "img_TutorWeaponIcon", {0, 6},
                                           {kSize * 0.7f, kSize * 0.7f}, "");
    engine::Image* cost = widgets::Picture(b.scene, &bg->Owner(), "g_TutorWeaponMana", {0, -kSize * 0.5f + 4},
                                           {120, 48}, "bar", Hex(0x1A73E0));
    widgets::Picture(b.scene, &cost->Owner(), "img_TutorWeaponBolt", {-36, 0}, {40, 40}, "bolt");
    engine::Text* mana =
        widgets::Label(b.scene, &cost->Owner(), "txt_TutorWeaponMana", {16, 0}, {70, 44}, "", 34);
    auto* mirror = bg->Owner().AddComponent<MirrorWeapon>();
    mirror->button = real;
    mirror->bg = bg;
    mirror->icon = icon;
    mirror->mana = mana;
    // CopyPress stands in for a plain button because this step needs the press and the release as
    // two separate calls: hold the weapon, then let go.
    auto* press = bg->Owner().AddComponent<CopyPress>();
    press->down = [t] { t->Button_Weapon_Down(); };
    press->up = [t] { t->Button_Weapon_Up(); };

    // Where to let go: the middle of the arena, where the enemies come.
    engine::Image* target =
        widgets::Picture(b.scene, panel, "g_DropTarget", {0, 260}, {240, 240}, "ring", Hex(0xFFE27A, 0.9f));
    // The ring only marks a place and is given no pointer handler; the release is reported by the
    // weapon copy's own CopyPress.
    target->Owner().AddComponent<GlowPulse>();
    engine::SceneObject* hint = widgets::Fill(b.scene, panel, "g_HintWeapon");
    b.Bubble(hint, "g_HintWeapon_bubble", "Hold the weapon and release it on the enemies!", {0, 560});
    t->anim_Slide_DropWeapon = b.Slide(hint, "anim_Slide_DropWeapon", node, &target->Owner());
}

// Step 2: the first upgrade.
void BuildUpgrade(Builder& b, engine::SceneObject* canvas, UIManager& ui) {
    Tutorial* t = &b.tut;
    engine::Scene& scene = b.scene;
    engine::SceneObject* panel = b.Panel(canvas, 2);

    engine::SceneObject* icon = ui.upgradeBtnGO.Get();
    engine::SceneObject* c0 = b.RoundCopy(panel, "Button_Upgrade", icon, 160, "upgrade",
                                          widgets::color::Primary(), "HEROES", [t] { t->Button_Upgrade(); });
    engine::SceneObject* h0 =
        b.Hint(panel, "g_HintUpgrade_0", "Tap HEROES to make your team stronger", {0, -200}, icon, {70, 90});
    t->g_upgrades[0] = {c0, h0};

    UpgradeManager* manager = UpgradeManager::Instance();
    // The first unit's page supplies both the real upgrade button and the price text. If it is
    // missing, the copy has no control to follow and the price has no source.
    UpgradeInfor* page = manager && !manager->m_UnitInfors.empty() ? manager->m_UnitInfors[0] : nullptr;
    engine::SceneObject* up = page && page->btn_Upgrade ? &page->btn_Upgrade->Owner() : nullptr;
    const Vec2 size{430, 86};
    engine::SceneObject* c1 = b.ButtonCopy(panel, "Button_Upgrade_Boy", up, size, "",
                                           widgets::ButtonKind::Primary, [t] { t->Button_Upgrade_Boy(); });
    // The word, the coin and the price are laid on the button's face as one row: the word spans x
    // from -123 to 7, the coin from 7 to 45 and the price from 45 to 155. The word is
    // right-aligned and the price left-aligned, so both stay close to the coin.
    engine::SceneObject* face = c1->FindChild("btn_Button_Upgrade_Boy");
    widgets::Label(scene, face, "txt_TutorUpgradeWord", {-58, 4}, {130, 60}, "UPGRADE", 30,
                   widgets::color::White(), engine::TextAlignment::MiddleRight);
    widgets::Picture(scene, face, "img_TutorUpgradeCoin", {26, 4}, {38, 38}, "gold");
    t->txt_coinUpGradeTutorial =
        widgets::Label(scene, face, "txt_coinUpGradeTutorial", {100, 4}, {110, 60}, "", 32,
                       widgets::color::White(), engine::TextAlignment::MiddleLeft);
    if (page) t->txt_coinUpGrade = page->txt_UpgradePrice;
    // The price is read from the real page's text, so the copy shows whatever that page shows and
    // nothing is calculated here.
    auto* price = c1->AddComponent<MirrorText>();
    price->source = t->txt_coinUpGrade;
    price->copy = t->txt_coinUpGradeTutorial;
    engine::SceneObject* h1 = b.Hint(panel, "g_HintUpgrade_1", "Upgrade your Boy: more damage, more health!",
                                     {0, -40}, up, {150, -70});
    t->g_upgrades[1] = {c1, h1};

    // The link is by object name, so renaming the real button breaks it without a compile error.
    // The copy would then stay in the panel's centre and its hint would have no hand. The same
    // goes for the other lookups by name.
    engine::SceneObject* close = scene.FindObject("btn_CloseUpgradePopup2", true);
    engine::SceneObject* c2 = b.RoundCopy(panel, "Button_Upgrade_Close", close, 110, "close",
                                          widgets::color::Danger(), "", [t] { t->Button_Upgrade_Close(); });
    engine::SceneObject* h2 =
        b.Hint(panel, "g_HintUpgrade_2", "Well done! Close to go back", {0, 330}, close, {-60, -80});
    t->g_upgrades[2] = {c2, h2};

    engine::SceneObject* fight = ui.uiFightBtn ? &ui.uiFightBtn->Owner() : nullptr;
    t->g_GameplayFightBtn = fight;
    engine::SceneObject* c3 = b.ButtonCopy(
        panel, "Button_Upgrade_Fight", fight, {560, 180}, "FIGHT", widgets::ButtonKind::Primary,
        [t] { t->Button_Upgrade_Fight(); }, 84);
    engine::SceneObject* h3 =
        b.Hint(panel, "g_HintUpgrade_3", "Now FIGHT with your stronger Boy!", {0, -180}, fight, {170, -80});
    t->g_upgrades[3] = {c3, h3};
}

// Step 3: the first loot box.
void BuildBoxes(Builder& b, engine::SceneObject* canvas) {
    Tutorial* t = &b.tut;
    engine::Scene& scene = b.scene;
    engine::SceneObject* panel = b.Panel(canvas, 3);

    engine::SceneObject* icon = scene.FindObject("Btn_LootBox", true);
    engine::SceneObject* c0 = b.RoundCopy(panel, "Button_Box_UI", icon, 160, "chest", Hex(0xFF8C1F), "BOXES",
                                          [t] { t->Button_Box_UI(); });
    engine::SceneObject* h0 =
        b.Hint(panel, "g_HintBox_0", "A free box is waiting for you!", {0, -200}, icon, {70, 90});
    t->g_Boxs[0] = {c0, h0};

    engine::SceneObject* open = scene.FindObject("btn_ClaimFree", true);
    engine::SceneObject* c1 = b.ButtonCopy(panel, "Button_Box_Open", open, {520, 120}, "OPEN FREE",
                                           widgets::ButtonKind::Primary, [t] { t->Button_Box_Open(); });
    engine::SceneObject* h1 = b.Hint(panel, "g_HintBox_1", "Open it for free!", {0, 0}, open, {190, -70});
    t->g_Boxs[1] = {c1, h1};

    Treasure* treasure = Treasure::Existing();
    // The search is limited to the single-claim view, so a button of the same name elsewhere in
    // the scene cannot be picked by mistake.
    engine::SceneObject* claim = treasure ? Descendant(treasure->g_ClaimSingle.Get(), "btn_Claim") : nullptr;
    engine::SceneObject* c2 = b.ButtonCopy(panel, "Button_Box_Claim", claim, {520, 150}, "CLAIM",
                                           widgets::ButtonKind::Primary, [t] { t->Button_Box_Claim(); });
    engine::SceneObject* h2 =
        b.Hint(panel, "g_HintBox_2", "A new hero! Claim it", {0, -400}, claim, {190, -80});
    t->g_Boxs[2] = {c2, h2};

    engine::SceneObject* close = scene.FindObject("btn_CloseLootBoxPopup", true);
    engine::SceneObject* c3 = b.RoundCopy(panel, "Button_Box_Close", close, 110, "close",
                                          widgets::color::Danger(), "", [t] { t->Button_Box_Close(); });
    engine::SceneObject* h3 = b.Hint(panel, "g_HintBox_3", "Close the boxes", {0, 330}, close, {-60, -80});
    t->g_Boxs[3] = {c3, h3};
}

// Step 4: merge two heroes, then equip a weapon.
void BuildInventory(Builder& b, engine::SceneObject* canvas, UIManager& ui, WeaponManager* wm) {
    Tutorial* t = &b.tut;
    engine::Scene& scene = b.scene;
    engine::SceneObject* panel = b.Panel(canvas, 4);

    engine::SceneObject* bag = ui.inventBtnGO.Get();
    engine::SceneObject* c0 =
        b.RoundCopy(panel, "Button_Inventory_Open", bag, 160, "bag", widgets::color::Secondary(), "BAG",
                    [t] { t->Button_Inventory_Open(); });
    engine::SceneObject* h0 =
        b.Hint(panel, "g_HintInventory_0", "Open your bag to see the new hero", {0, -200}, bag, {70, 90});
    t->g_Inventories[0] = {c0, h0};

    // The slots are set before the copies are made, because the SlotCopy calls below read them
    // back from these arrays.
    t->merge = {Slot(wm, kMergeSource), Slot(wm, kMergeTarget)};
    t->wear = {Slot(wm, kWearSource), Slot(wm, kWearTarget)};

    // This stage needs two copies, so a filling parent groups them into the one object that the
    // stage's pair has room for. It has to stay centred on the canvas, since FollowControl places
    // the copies by offsets from the centre.
    engine::SceneObject* c1 = widgets::Fill(scene, panel, "g_TutorMerge");
    // The drag is split over two copies: the source takes the press and the release, the target
    // only the drop. The empty functions keep each one out of the other's events.
    engine::SceneObject* from = b.SlotCopy(
        c1, "btn_Merge_Start", t->merge[0].Get(), kGridTile, [t] { t->Merge_Start_Down(); },
        [t] { t->Merge_Start_Up(); }, {});
    engine::SceneObject* onto = b.SlotCopy(c1, "btn_Merge_Finish_Drop", t->merge[1].Get(), kEquipTile, {}, {},
                                           [t] { t->Merge_Finish_Drop(); });
    engine::SceneObject* h1 = widgets::Fill(scene, panel, "g_HintInventory_1");
    b.Bubble(h1, "g_HintInventory_1_bubble", "Drag a hero onto the same hero to merge them!", {0, -700});
    t->anim_Slide_Merge = b.Slide(h1, "anim_Slide_Merge", from, onto);
    t->g_Inventories[1] = {c1, h1};

    engine::SceneObject* claim = scene.FindObject("btn_Button_Claim", true);
    engine::SceneObject* c2 = b.ButtonCopy(panel, "Merge_Finish_Claim", claim, {480, 150}, "CLAIM",
                                           widgets::ButtonKind::Primary, [t] { t->Merge_Finish_Claim(); });
    engine::SceneObject* h2 = b.Hint(panel, "g_HintInventory_2", "Level up! Claim your stronger hero",
                                     {0, -640}, claim, {180, -80});
    t->g_Inventories[2] = {c2, h2};

    // The same arrangement as the merge stage: a group, a source that is pressed and released, a
    // target that takes the drop, and a hand sliding between the two copies.
    engine::SceneObject* c3 = widgets::Fill(scene, panel, "g_TutorWear");
    engine::SceneObject* item = b.SlotCopy(
        c3, "btn_Wear_Start", t->wear[0].Get(), kGridTile, [t] { t->Wear_Start_Down(); },
        [t] { t->Wear_Start_Up(); }, {});
    engine::SceneObject* into = b.SlotCopy(c3, "btn_Wear_Finish_Drop", t->wear[1].Get(), kEquipTile, {}, {},
                                           [t] { t->Wear_Finish_Drop(); });
    engine::SceneObject* h3 = widgets::Fill(scene, panel, "g_HintInventory_3");
    b.Bubble(h3, "g_HintInventory_3_bubble", "Drag the bomb into a weapon slot to take it to battle",
             {0, -700});
    t->anim_Slide_Wear = b.Slide(h3, "anim_Slide_Wear", item, into);
    t->g_Inventories[3] = {c3, h3};

    engine::SceneObject* close = scene.FindObject("btn_CloseInventory", true);
    engine::SceneObject* c4 = b.RoundCopy(panel, "Button_Inventory_Close", close, 110, "close",
                                          widgets::color::Danger(), "", [t] { t->Button_Inventory_Close(); });
    engine::SceneObject* h4 =
        b.Hint(panel, "g_HintInventory_4", "All set! Close the bag and fight", {0, 330}, close, {-60, -80});
    t->g_Inventories[4] = {c4, h4};
}

// The skill pointer of the upgrade screen: a dim over the whole screen, the skill image lifted above
// it while it shows, and the hand that SetupTut places.
void BuildSkillPointer(Builder& b) {
    engine::Scene& scene = b.scene;
    PanelUpgrade* upgrade = scene.Find<PanelUpgrade>();
    // A scene without the upgrade panel or its skill image gets no pointer, and the panel's
    // tutorial fields are left as they were.
    if (!upgrade || !upgrade->img_Skill) return;
    engine::RectTransform* skill = RectOf(upgrade->img_Skill.Get());
    const Vec2 at = skill ? skill->AnchoredPosition() : Vec2(0.0f);
    // The hand comes to rest below and right of the image.
    const Vec2 rest{60, -80};
    // Solves for the root's position so that the hand, put at kSkillHandPlace from the root, lands
    // at rest from the image. The root comes to at + (429, -115), and adding (-369, 35) gives at +
    // (60, -80). This takes the image's anchored position as a coordinate in the upgrade panel's
    // space.
    const Vec2 place = at + rest - kSkillHandPlace;
    engine::SceneObject* root = widgets::Node(scene, &upgrade->Owner(), "PanelTutorial", place, {10, 10});
    // The root lies off centre, so the dim is made 4000 units wide and high to reach over the
    // whole screen from there.
    auto* dim =
        widgets::Picture(scene, root, "img_SkillTutorDim", {0, 0}, {4000, 4000}, "", {0, 0, 0, kDim}, true);
    (void)dim;
    // Created between the dim and the bubble and hand, so that an image placed under it comes
    // above the dim but below the pointer.
    upgrade->tf_SkillTutorial = widgets::Node(scene, root, "tf_SkillTutorial", {0, 0}, {10, 10});
    // The bubble is meant to sit at (470, -200) from the image, but its position counts from the
    // root. Subtracting place turns that into (41, -85).
    b.Bubble(root, "g_HintSkill", "Tap here to see your hero's skill", Vec2(at.x + 470, at.y - 200) - place);
    engine::Image* hand = widgets::Picture(scene, root, "rect_Hand", {0, 0}, {kHandSize, kHandSize}, "hand",
                                           widgets::color::White());
    // The pulse changes only the scale, so it does not disturb the position that PanelTutorial
    // gives the hand. A FollowControl here would compete for that position.
    hand->Owner().AddComponent<GlowPulse>();
    auto* panel = root->AddComponent<PanelTutorial>();
    panel->rect_Hand = RectOf(&hand->Owner());
    upgrade->panelTutorial = panel;
    // This root is not one of g_tutors, so the loop at the end of Build does not reach it and it
    // has to be hidden here.
    root->SetActive(false);
}

} // namespace

// Call it once the screens are built. UIManager must exist, as it is dereferenced directly, while
// a null WeaponManager is tolerated and leaves the weapon and slot copies without a target.
void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    WeaponManager* wm = WeaponManager::Instance();
    auto* canvas = scene.CreateObject("TutorialCanvas")->AddComponent<engine::Canvas>();
    canvas->sortOrder = 60;
    Tutorial* tut = scene.CreateObject("Tutorial")->AddComponent<Tutorial>();
    tut->tf_PanelTut = &canvas->Owner();
    Builder b{scene, *tut};
    BuildFight(b, &canvas->Owner(), *ui);
    BuildWeapon(b, &canvas->Owner(), wm);
    BuildUpgrade(b, &canvas->Owner(), *ui);
    BuildBoxes(b, &canvas->Owner());
    BuildInventory(b, &canvas->Owner(), *ui, wm);
    BuildSkillPointer(b);
    // The panels are hidden last, when all their copies, hints and handlers are in place. Entries
    // that hold no panel are skipped.
    for (auto& panel : tut->g_tutors)
        if (panel) panel->SetActive(false);
}

} // namespace TutorialScreens
