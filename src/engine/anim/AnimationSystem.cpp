/*
 * Keeps the enabled animators in a map by instance id and steps them in two passes per frame:
 * first all advance, then all write their poses. Animators disabled on a still active object wait
 * in held_, where a later deactivation can still be noticed.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& /*engine*/) {}

void AnimationSystem::Register(Animator& animator) {
    animators_[animator.InstanceId()] = Ref<Animator>(animator);
    // Enabled again, so OnDisable will see a deactivation by itself and the watch ends.
    std::erase_if(held_, [&](const Ref<Animator>& r) { return r.Get() == &animator; });
}

void AnimationSystem::Unregister(Animator& animator) {
    animators_.erase(animator.InstanceId());
}

void AnimationSystem::Hold(Animator& animator) {
    if (std::none_of(held_.begin(), held_.end(),
                     [&](const Ref<Animator>& r) { return r.Get() == &animator; }))
        held_.emplace_back(animator);
}

void AnimationSystem::CheckHeld() {
    std::erase_if(held_, [](const Ref<Animator>& r) {
        Animator* a = r.Get();
        if (!a || a->IsActiveAndEnabled()) return true;
        if (a->Owner().ActiveInHierarchy()) return false;
        // Read by the animator's next OnEnable, which then restarts instead of continuing.
        a->needsRestart_ = true;
        return true;
    });
}

void AnimationSystem::OnAnimation(double dt) {
    CheckHeld();
    // Animators enabled by a hook during this phase start advancing next frame.
    snapshot_.clear();
    for (auto it = animators_.begin(); it != animators_.end();) {
        if (!it->second.Get()) {
            it = animators_.erase(it);
        } else {
            snapshot_.push_back(it->second);
            ++it;
        }
    }
    // Each reference is resolved again at its turn, since an earlier animator's hook may have
    // destroyed or disabled this one.
    for (const Ref<Animator>& r : snapshot_) {
        Animator* a = r.Get();
        if (a && a->IsActiveAndEnabled() && a->Owner().ActiveInHierarchy()) a->Advance(dt);
    }
    // After every advance, so a hook that moved another animator is drawn in its new pose.
    for (const Ref<Animator>& r : snapshot_) {
        Animator* a = r.Get();
        if (a && a->IsActiveAndEnabled() && a->Owner().ActiveInHierarchy()) a->ApplyPose();
    }
    snapshot_.clear();
}

} // namespace engine
