/*
 * Plays scale and alpha from a clock that restarts on each enable, so a reused copy begins from
 * its first look; spin runs beside it and does not stop at the end.
 */
#include "fx/TweenEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

void TweenEffect::OnEnable() {
    elapsed_ = 0.0f;
    Apply(0.0f);
}

void TweenEffect::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    elapsed_ += dt;
    // Keeps a zero duration from dividing by zero.
    float span = std::max(duration, 1e-4f);
    float t = elapsed_ - delay;
    if (loop && t > span) {
        // Carries the overshoot over: with no delay and a span of 0.7, 0.75 becomes 0.05.
        elapsed_ = delay + std::fmod(t, span);
        t = elapsed_ - delay;
    }
    Apply(std::clamp(t / span, 0.0f, 1.0f));
    if (spin != engine::Vec3(0.0f)) transform().Rotate(spin * dt, engine::Space::Self);
}

void TweenEffect::Apply(float share) {
    // Fast at first, settling at the end: reads as a burst.
    const float eased = 1.0f - (1.0f - share) * (1.0f - share);
    transform().SetLocalScale(fromScale + (toScale - fromScale) * eased);
    const float alpha = fromAlpha + (toAlpha - fromAlpha) * share;
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->color.a = alpha;
    if (auto* graphic = GetComponent<engine::Graphic>()) graphic->color.a = alpha;
}
