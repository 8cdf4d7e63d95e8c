/*
 * Animates popups and draws outlined labels. PopupMotion reads which state the Animator is in,
 * runs its own clock through that state and writes the sampled scale and opacity; once Close has
 * played out it switches the popup off. TextOutline keeps an outline's copies in step with the
 * text on top.
 */
#include "scenes/ui/Motion.h"

#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "scenes/ui/Widgets.h"

namespace widgets {

void PopupMotion::OnEnable() {
    // No state has index -1, so Apply sees a change, restarts the clock and sets the first pose at
    // once.
    state_ = -1;
    clock_ = 0;
    Apply();
}

void PopupMotion::OnUpdate() {
    // Unscaled, so popups still move while game time is stopped.
    clock_ += engine::Time::UnscaledDeltaTime();
    Apply();
}

void PopupMotion::Apply() {
    engine::Animator* a = animator.Get();
    if (!a || !a->Controller()) return;
    const auto& states = a->Controller()->States();
    int s = a->CurrentStateIndex();
    // Before its first advance the controller stands in its default state.
    if (s < 0) s = a->Controller()->DefaultState();
    if (s < 0 || static_cast<size_t>(s) >= states.size()) return;
    if (s != state_) {
        state_ = s;
        clock_ = 0;
    }
    const engine::AnimState& st = states[static_cast<size_t>(s)];
    // Past the end of a state its last pose is held.
    const double t = std::min(clock_, static_cast<double>(st.length));
    const engine::AnimPose pose = st.Sample(t);
    if (pose.hasScale && panel) panel->transform().SetLocalScale(pose.scale);
    if (pose.hasOpacity && group) group->opacity = pose.opacity;
    if (st.name == "Close" && clock_ >= st.length) {
        // Restored before hiding, since a state whose pose lacks scale or opacity would leave the
        // closing values in place.
        if (group) group->opacity = 1.0f;
        if (panel) panel->transform().SetLocalScale(engine::Vec3(1.0f));
        Owner().SetActive(false);
    }
}

engine::Animator* AddPopupMotion(engine::SceneObject* root, engine::SceneObject* panel,
                                 const std::string& controller) {
    auto* anim = root->AddComponent<engine::Animator>();
    // If loading fails, Apply returns early: the popup shows without motion and does not hide
    // itself.
    auto ctl = engine::AnimatorController::Load(controller);
    if (ctl)
        anim->SetController(ctl.value());
    else
        engine::Log::Error(ctl.error());
    auto* group = root->GetComponent<engine::Group>();
    if (!group) group = root->AddComponent<engine::Group>();
    auto* motion = root->AddComponent<PopupMotion>();
    motion->animator = anim;
    motion->panel = panel;
    motion->group = group;
    return anim;
}

void TextOutline::OnUpdate() {
    if (!source) return;
    for (auto& c : copies) {
        if (!c) continue;
        if (c->text != source->text) c->text = source->text;
        // Alpha alone is copied, so the edge fades with the text yet stays dark.
        c->color.a = source->color.a;
    }
}

engine::Text* OutlinedLabel(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                            engine::Vec2 pos, engine::Vec2 size, const std::string& text, float fontSize,
                            engine::Vec4 tint, float width) {
    engine::SceneObject* holder = Node(scene, parent, name + "_outline", pos, size);
    auto* outline = holder->AddComponent<TextOutline>();
    const engine::Vec4 dark = color::Hex(0x15161F);
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        // Steps of 30 degrees: with width 4, copy 0 is at (4, 0) and copy 3 at (0, 4).
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kSteps;
        engine::Vec2 off(std::cos(a) * width, std::sin(a) * width);
        outline->copies.emplace_back(
            Label(scene, holder, name + "_edge" + std::to_string(i), off, size, text, fontSize, dark));
    }
    // A drop shadow below the outline.
    outline->copies.emplace_back(Label(scene, holder, name + "_drop", {0, -width * 1.6f}, size, text,
                                       fontSize, color::Hex(0x000000, 0.5f)));
    // Added last, to lie over its copies.
    engine::Text* top = Label(scene, holder, name, {0, 0}, size, text, fontSize, tint);
    outline->source = top;
    return top;
}

} // namespace widgets
