#pragma once
// Advances every enabled animator on an active object once per frame, in the animation phase, in
// creation order (ascending instance id). Animators register themselves when enabled.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);

    void OnAnimation(double dt) override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    // An animator disabled on an active object; it restarts if the object is seen inactive later.
    void Hold(Animator& animator);
    size_t Count() const { return animators_.size(); }

private:
    void CheckHeld();

    std::map<uint64_t, Ref<Animator>> animators_;
    std::vector<Ref<Animator>> held_;
    std::vector<Ref<Animator>> snapshot_;
};

} // namespace engine
