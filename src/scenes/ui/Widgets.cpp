/*
 * Builds interface elements in code: each builder creates scene objects, puts components on them
 * and returns the part its caller goes on to use. The builders stack on one another, with Node
 * placing a bare rect, Picture and Label putting an image or a text on it, and the buttons,
 * counters, popups and tiles composed from those. Children hang under the element they belong to,
 * so moving or hiding a parent carries them along. TriggerAnimator and TriggerActions stand apart
 * from the drawing: the first holds named triggers, the second polls them and runs callbacks.
 */
#include "scenes/ui/Widgets.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Group.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace widgets {

namespace {
constexpr float kPressDepth = 8.0f;

// The pressed look of a button: down by the lip's height and in its pressed colour while held.
class PressLook : public engine::PointerHandler {
public:
    engine::Vec4 normal{1.0f};
    engine::Vec4 pressed{1.0f};

    void OnPointerDown(engine::PointerEvent&) override { Set(true); }
    void OnPointerUp(engine::PointerEvent&) override { Set(false); }
    // A button disabled while held may get no pointer-up; releasing it here keeps it from coming
    // back sunken and dark.
    void OnDisable() override { Set(false); }
    unsigned HandledEvents() const override { return engine::kPointerDown | engine::kPointerUp; }

private:
    // Moves the button relative to where it stands, so each press must be undone exactly once. The
    // early return ensures that: a second down, or the OnDisable after a normal release, changes
    // nothing. A button at y 100 goes to 92 while held and back to 100.
    void Set(bool down) {
        if (down == down_) return;
        down_ = down;
        if (auto* img = GetComponent<engine::Image>()) img->color = down ? pressed : normal;
        engine::Vec3 p = transform().LocalPosition();
        p.y += down ? -kPressDepth : kPressDepth;
        transform().SetLocalPosition(p);
    }
    bool down_ = false;
};

// Takes every pointer event and does nothing: what lies under it cannot be pressed or dropped on.
class PointerBlocker : public engine::PointerHandler {};

// Scales the colour channels only; alpha stays, so a translucent tint does not become more
// see-through when darkened.
engine::Vec4 Darker(engine::Vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

engine::Vec4 KindColor(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Primary:
        return color::Primary();
    case ButtonKind::Secondary:
        return color::Secondary();
    case ButtonKind::Danger:
        return color::Danger();
    case ButtonKind::Video:
        return color::Hex(0x9E59E6);
    }
    // Reached only by a value outside the enumerators, which then looks like a primary button.
    return color::Primary();
}
} // namespace

namespace color {
// Takes 0xRRGGBB and ignores bits above the low 24, so opacity comes from `alpha` alone. 0x4080F2
// gives 64/255, 128/255 and 242/255, about 0.25, 0.50 and 0.95.
engine::Vec4 Hex(int rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
} // namespace color

engine::SceneObject* Node(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          engine::Vec2 pos, engine::Vec2 size) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Place(pos, size);
    return o;
}

engine::SceneObject* Fill(engine::Scene& scene, engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With the anchors on the parent's opposite corners, sizeDelta is the difference from the
    // parent's size; zero makes the element follow the parent at any size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    return o;
}

engine::Image* Picture(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& sprite, engine::Vec4 tint,
                       bool takesPointer) {
    auto* img = Node(scene, parent, name, pos, size)->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = tint;
    img->raycastTarget = takesPointer;
    return img;
}

engine::Text* Label(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& text, float fontSize,
                    engine::Vec4 tint, engine::TextAlignment align) {
    auto* t = Node(scene, parent, name, pos, size)->AddComponent<engine::Text>(text);
    t->fontSize = fontSize;
    t->color = tint;
    t->alignment = align;
    return t;
}

engine::Button* LabelButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                            engine::Vec2 pos, engine::Vec2 size, const std::string& label, ButtonKind kind,
                            std::function<void()> onClick) {
    engine::Vec4 c = KindColor(kind);
    engine::Image* img = Picture(scene, parent, name, pos, size, "button", c, true);
    // The look and the button go on the image's own object, because PressLook recolours the Image
    // it finds beside itself. The label is a child and sinks with the button.
    engine::SceneObject* o = &img->Owner();
    auto* look = o->AddComponent<PressLook>();
    look->normal = c;
    look->pressed = Darker(c, 0.8f);
    auto* b = o->AddComponent<engine::Button>();
    if (onClick) b->AddListener(std::move(onClick));
    // The font follows the button's height up to a cap: 100 units high gives 45, while 140 would
    // give 63 and is held at 56.
    float font = std::min(56.0f, size.y * 0.45f);
    Label(scene, o, name + "_label", {0, 4}, size - engine::Vec2(24, 16), label, font);
    return b;
}

// Two circles make the rim: the darker ring is the button itself, and the face on it is 12 units
// smaller and raised by 4. That leaves 2 units of ring above the face and 10 below, which reads as
// a lip.
engine::Button* RoundButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                            engine::Vec2 pos, float diameter, const std::string& icon, engine::Vec4 tint,
                            std::function<void()> onClick) {
    engine::Image* ring =
        Picture(scene, parent, name, pos, {diameter, diameter}, "circle", Darker(tint, 0.6f), true);
    engine::SceneObject* o = &ring->Owner();
    Picture(scene, o, name + "_face", {0, 4}, {diameter - 12, diameter - 12}, "circle", tint);
    Picture(scene, o, name + "_icon", {0, 4}, {diameter * 0.62f, diameter * 0.62f}, icon);
    auto* look = o->AddComponent<PressLook>();
    // Only the ring changes colour on a press, from 0.6 to 0.45 of the tint. `normal` must equal
    // the ring's starting colour, or the first release would leave it in another shade.
    look->normal = ring->color;
    look->pressed = Darker(tint, 0.45f);
    auto* b = o->AddComponent<engine::Button>();
    if (onClick) b->AddListener(std::move(onClick));
    return b;
}

engine::SceneObject* Badge(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           engine::Vec2 pos, const std::string& text) {
    engine::Image* dot = Picture(scene, parent, name, pos, {44, 44}, "circle", color::Danger());
    Label(scene, &dot->Owner(), name + "_text", {0, 0}, {44, 44}, text, 32);
    return &dot->Owner();
}

engine::Text* Counter(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                      engine::Vec2 pos, engine::Vec2 size, const std::string& icon,
                      const std::string& value) {
    engine::Image* pill = Picture(scene, parent, name, pos, size, "bar", color::Hex(0x15161F, 0.8f));
    // The icon is centred on the pill's left edge and is taller than the pill. For a 200 x 60 pill
    // it is 72 wide and ends at x -64; the value is 116 wide, centred at 18, so it runs from -40
    // to 76 and stays clear of the icon.
    Picture(scene, &pill->Owner(), name + "_icon", {-size.x * 0.5f, 0}, {size.y * 1.2f, size.y * 1.2f}, icon);
    return Label(scene, &pill->Owner(), name + "_value", {size.y * 0.3f, 0}, {size.x - size.y * 1.4f, size.y},
                 value, 48, color::White(), engine::TextAlignment::MiddleRight);
}

engine::Image* ProgressBar(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           engine::Vec2 pos, engine::Vec2 size, engine::Vec4 fill) {
    engine::Image* track = Picture(scene, parent, name, pos, size, "bar", color::Border());
    // The fill is 8 units smaller than the track both ways, which leaves a 4-unit border all
    // round. It is a child of the track, so the returned image's parent is what to move or hide
    // for the whole bar.
    engine::Image* f =
        Picture(scene, &track->Owner(), name + "_fill", {0, 0}, size - engine::Vec2(8, 8), "bar", fill);
    f->fillDirection = engine::FillDirection::LeftToRight;
    return f;
}

Popup MakePopup(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                engine::Vec2 panelSize, engine::Vec2 panelPos, const std::string& title,
                const std::string& closeName, std::function<void()> onClose) {
    Popup p;
    p.root = Fill(scene, parent, name);
    // The dim takes the pointer so nothing behind the popup can be pressed.
    auto* dim = Fill(scene, p.root, name + "_dim")->AddComponent<engine::Image>();
    dim->sprite = "";
    dim->color = {0, 0, 0, 0.6f};
    Picture(scene, p.root, name + "_shadow", panelPos + engine::Vec2(0, -12), panelSize, "panel",
            {0, 0, 0, 0.35f});
    engine::Image* panel =
        Picture(scene, p.root, name + "_panel", panelPos, panelSize, "panel", color::Panel(), true);
    p.panel = &panel->Owner();
    if (!title.empty()) {
        float top = panelSize.y * 0.5f;
        // The ribbon straddles the panel's top edge. On a panel 1000 high its centre is at y 490
        // and it covers 420 to 560, so 60 units stand out above the edge at 500.
        engine::Image* ribbon = Picture(scene, p.panel, name + "_ribbon", {0, top - 10}, {620, 140}, "ribbon",
                                        color::Secondary());
        Label(scene, &ribbon->Owner(), name + "_title", {0, 16}, {520, 96}, title, 72);
    }
    if (!closeName.empty()) {
        // The button's centre lies 24 units inside the top right corner; with a radius of 55 it
        // sticks out 31 units past both edges. Without a closeName, `onClose` is dropped and
        // `close` stays null.
        engine::Vec2 corner = panelSize * 0.5f - engine::Vec2(24, 24);
        p.close =
            RoundButton(scene, p.panel, closeName, corner, 110, "close", color::Danger(), std::move(onClose));
    }
    return p;
}

// Lays a tile out in layers: glows, frame, content, then the lock parts. Child names are fixed and
// the same in every tile, so look them up from the tile's root. Badges and icon hang under
// `content` and disappear with it; the frame, glows and lock do not.
ItemTile MakeItemTile(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                      engine::Vec2 pos, float size, const std::string& frameSprite,
                      const std::string& lockText) {
    ItemTile t;
    t.root = Node(scene, parent, name, pos, {size, size});
    const engine::Vec2 full{size, size};
    // Insets, badges and fonts are written for a 180-unit tile and scaled by k; a 90-unit tile has
    // k 0.5 and a level font of 15.
    const float k = size / 180.0f;
    t.highlight =
        &Picture(scene, t.root, "g_mergeHighlight", {0, 0}, full * 1.25f, "glow", color::Gold())->Owner();
    t.suggestGlow =
        &Picture(scene, t.root, "g_suggest", {0, 0}, full * 1.2f, "glow", color::Hex(0x59D9FF))->Owner();
    t.frame = Picture(scene, t.root, "img_State", {0, 0}, full, frameSprite, color::White(), true);
    t.content = Fill(scene, t.root, "g_Content");
    t.background =
        Picture(scene, t.content, "img_Background", {0, 0}, full - engine::Vec2(14 * k, 14 * k), "");
    t.icon = Picture(scene, t.content, "img_Weapon", {0, 4 * k}, full * 0.84f, "");
    const engine::Vec2 badge{92 * k, 46 * k};
    // Puts the badge 6 units inside the bottom right corner. At size 180 its centre is (38, -61),
    // so its right edge is at 84 and its bottom at -84, with the tile's edges at 90 and -90.
    const engine::Vec2 corner{size * 0.5f - badge.x * 0.5f - 6 * k, -size * 0.5f + badge.y * 0.5f + 6 * k};
    engine::Image* lv = Picture(scene, t.content, "g_level", corner, badge, "bar", color::Border());
    t.levelBadge = &lv->Owner();
    t.levelText = Label(scene, t.levelBadge, "txt_level", {0, 0}, badge, "Lv.1", 30 * k);
    // The number badge is 40 units narrower than the level badge, so shifting it by 20 lines up
    // their right edges. The two overlap, so show one at a time.
    engine::Image* num = Picture(scene, t.content, "g_number", corner + engine::Vec2(20 * k, 0),
                                 {52 * k, 46 * k}, "bar", color::Border());
    t.numberBadge = &num->Owner();
    t.numberText = Label(scene, t.numberBadge, "txt_number", {0, 0}, {52 * k, 46 * k}, "1", 32 * k);
    t.newMark = &Picture(scene, t.content, "g_new", {size * 0.5f - 14 * k, size * 0.5f - 14 * k},
                         {36 * k, 36 * k}, "circle", color::Danger())
                     ->Owner();
    engine::Image* lock =
        Picture(scene, t.root, "g_lock", {0, 0}, full, "slot", color::Hex(0x15161F, 0.82f), true);
    t.lock = &lock->Owner();
    t.lock->AddComponent<PointerBlocker>();
    // The lock takes the pointer, so a locked slot cannot be dragged from or onto.
    engine::Image* front =
        Picture(scene, t.root, "g_lockFront", {0, 10 * k}, full * 0.5f, "lock", color::Locked(), true);
    // The lock front is a sibling of the lock, not its child; both must be switched to lock or
    // unlock a tile.
    t.lockFront = &front->Owner();
    front->Owner().AddComponent<PointerBlocker>();
    if (!lockText.empty())
        Label(scene, t.lockFront, "txt_lock", {0, -62 * k}, {size * 2.0f, 40 * k}, lockText, 26 * k,
              color::Locked());
    // A new tile starts with its marks and glows off but both lock parts on, so the caller must
    // hide those for an open slot.
    t.levelBadge->SetActive(false);
    t.numberBadge->SetActive(false);
    t.newMark->SetActive(false);
    t.suggestGlow->SetActive(false);
    t.highlight->SetActive(false);
    return t;
}

// Writes the controller as JSON with one looping Idle state and no transitions, so triggers move
// nothing and wait to be read and reset. Names are inserted as they are and must contain no quotes
// or backslashes.
engine::Animator* TriggerAnimator(engine::SceneObject* owner, const std::string& controllerName,
                                  const std::vector<std::string>& triggers) {
    std::string json = R"({"defaultState": "Idle", "parameters": [)";
    for (size_t i = 0; i < triggers.size(); ++i)
        json += (i ? "," : "") + std::string(R"({"name": ")") + triggers[i] + R"(", "type": "trigger"})";
    json += R"(], "states": [{"name": "Idle", "length": 1, "loop": true}]})";
    auto* anim = owner->AddComponent<engine::Animator>();
    auto controller = engine::AnimatorController::Parse(json, controllerName);
    // On a parse error the animator is still returned, without a controller, and the error is
    // logged.
    if (controller)
        anim->SetController(controller.value());
    else
        engine::Log::Error(controller.error());
    return anim;
}

// Runs the entries in the order they were added. If a trigger is listed twice, the first entry
// consumes it and the second finds it reset. Actions must not call On for this component, since
// growing the list would invalidate the running loop.
void TriggerActions::OnUpdate() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    for (auto& [name, action] : actions) {
        if (!a->IsTriggerSet(name)) continue;
        // Reset before the action runs, so an action that fires the same trigger again has it kept
        // for the next frame instead of wiped.
        a->ResetTrigger(name);
        if (action) action();
    }
}

} // namespace widgets
