#pragma once
// The shared pieces every screen is built from, in canvas units (1080 x 1920, positions are offsets of
// an element's centre from its parent's centre): panels and popups, buttons, counters, item tiles,
// progress bars and badges, in the one look of the game.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace widgets {

namespace color {
engine::Vec4 Hex(int rgb, float alpha = 1.0f);
inline engine::Vec4 Panel() {
    return Hex(0x2A2D3E, 0.96f);
}
inline engine::Vec4 Card() {
    return Hex(0x3A3F55);
}
inline engine::Vec4 Border() {
    return Hex(0x15161F);
}
inline engine::Vec4 Primary() {
    return Hex(0x4CC74C);
}
inline engine::Vec4 PrimaryPressed() {
    return Hex(0x3A9E3A);
}
inline engine::Vec4 Secondary() {
    return Hex(0x4080F2);
}
inline engine::Vec4 Danger() {
    return Hex(0xE63333);
}
inline engine::Vec4 Locked() {
    return Hex(0x9BA0A8);
}
inline engine::Vec4 Gold() {
    return Hex(0xFFC729);
}
inline engine::Vec4 White() {
    return {1, 1, 1, 1};
}
} // namespace color

enum class ButtonKind { Primary, Secondary, Danger, Video };

// A bare element with its rect.
engine::SceneObject* Node(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          engine::Vec2 pos, engine::Vec2 size);
// An element stretched over its whole parent.
engine::SceneObject* Fill(engine::Scene& scene, engine::SceneObject* parent, const std::string& name);
engine::Image* Picture(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& sprite,
                       engine::Vec4 tint = color::White(), bool takesPointer = false);
engine::Text* Label(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& text, float fontSize,
                    engine::Vec4 tint = color::White(),
                    engine::TextAlignment align = engine::TextAlignment::MiddleCenter);

// Rounded button with its lip and label; the label's object is NAME + "_label".
engine::Button* LabelButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                            engine::Vec2 pos, engine::Vec2 size, const std::string& label, ButtonKind kind,
                            std::function<void()> onClick);
// Round icon button (bottom bar, close X).
engine::Button* RoundButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                            engine::Vec2 pos, float diameter, const std::string& icon, engine::Vec4 tint,
                            std::function<void()> onClick);

// Red circle with a white "!" (or a count), top-right of its parent by default.
engine::SceneObject* Badge(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           engine::Vec2 pos, const std::string& text = "!");
// Dark pill with a value; the text object is NAME + "_value".
engine::Text* Counter(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                      engine::Vec2 pos, engine::Vec2 size, const std::string& icon, const std::string& value);
// Track and fill; returns the fill image (fill amount 0 ... 1).
engine::Image* ProgressBar(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           engine::Vec2 pos, engine::Vec2 size, engine::Vec4 fill);

struct Popup {
    engine::SceneObject* root = nullptr;  // dim + panel, hidden by the caller as needed
    engine::SceneObject* panel = nullptr; // content goes here, positions from the panel's centre
    engine::Button* close = nullptr;      // null when the popup has no close control
};
// Dim over the whole canvas, the panel, its title ribbon and (when closeName is given) the red X.
Popup MakePopup(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                engine::Vec2 panelSize, engine::Vec2 panelPos, const std::string& title,
                const std::string& closeName, std::function<void()> onClose);

// The parts of one item tile (180 x 180 by default); the caller binds them to its slot component.
struct ItemTile {
    engine::SceneObject* root = nullptr;
    engine::Image* frame = nullptr;             // img_State
    engine::SceneObject* content = nullptr;     // g_Content
    engine::Image* background = nullptr;        // img_Background
    engine::Image* icon = nullptr;              // img_Weapon
    engine::SceneObject* levelBadge = nullptr;  // g_level
    engine::Text* levelText = nullptr;          // txt_level
    engine::SceneObject* numberBadge = nullptr; // g_number
    engine::Text* numberText = nullptr;         // txt_number
    engine::SceneObject* newMark = nullptr;     // g_new
    engine::SceneObject* suggestGlow = nullptr; // g_suggest
    engine::SceneObject* highlight = nullptr;   // g_mergeHighlight
    engine::SceneObject* lock = nullptr;        // g_lock
    engine::SceneObject* lockFront = nullptr;   // g_lockFront
};
ItemTile MakeItemTile(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                      engine::Vec2 pos, float size, const std::string& frameSprite,
                      const std::string& lockText);

// An animation controller that only takes the given triggers (the screen's controllers are driven by
// name), on `owner`. Its trace records every trigger fired.
engine::Animator* TriggerAnimator(engine::SceneObject* owner, const std::string& controllerName,
                                  const std::vector<std::string>& triggers);

// What a screen does when a trigger of its controller fires, for looks that are not animated clips
// (a timer coming in, a banner going away). Checked every frame, also at time scale 0; each trigger
// acted on is consumed.
class TriggerActions : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<std::pair<std::string, std::function<void()>>> actions;

    void On(std::string trigger, std::function<void()> action) {
        actions.emplace_back(std::move(trigger), std::move(action));
    }
    void OnUpdate() override;
};

} // namespace widgets
