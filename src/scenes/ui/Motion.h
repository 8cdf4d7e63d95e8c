#pragma once
// Motion for screens whose logic only fires triggers: a popup's opening and closing drawn from the
// property curves of its controller, and labels with a dark outline that follows their text.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"

namespace widgets {

// Plays the current state's curves of the popup's controller on the panel (scale) and the popup's group
// (opacity) on the real clock, so a popup opened while the game is paused still opens. When its "Close"
// state has played, the popup hides itself.
class PopupMotion : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Group> group;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Apply();
    int state_ = -1;
    double clock_ = 0;
};

// An animator playing assets/anim/<controller>.json, a group and the motion on `root`; returns the animator.
engine::Animator* AddPopupMotion(engine::SceneObject* root, engine::SceneObject* panel,
                                 const std::string& controller = "anim/Popup");

// Keeps dark copies of a text a few units round it, drawn before it.
class TextOutline : public engine::Component {
public:
    engine::Ref<engine::Text> source;
    std::vector<engine::Ref<engine::Text>> copies;
    void OnUpdate() override;
};

// A label with a dark outline of `width` units (banners and results).
engine::Text* OutlinedLabel(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                            engine::Vec2 pos, engine::Vec2 size, const std::string& text, float fontSize,
                            engine::Vec4 tint, float width = 6.0f);

} // namespace widgets
