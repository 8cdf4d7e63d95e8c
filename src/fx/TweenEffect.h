#pragma once
// Scale, fade and turn of one effect piece from the moment it is shown: a shock ring that widens and
// fades, a fireball that swells, a slash that sweeps, a swirl that keeps turning. Fades act on the
// piece's mesh or UI graphic, whichever it has. Runs on the scaled game clock.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TweenEffect : public engine::Component {
public:
    float delay = 0.0f;
    float duration = 0.3f;
    engine::Vec3 fromScale{1.0f};
    engine::Vec3 toScale{1.0f};
    float fromAlpha = 1.0f;
    float toAlpha = 1.0f;
    // Degrees per second about the piece's own axes.
    engine::Vec3 spin{0.0f};
    // Starts over at the end instead of holding the last look.
    bool loop = false;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Apply(float share);
    float elapsed_ = 0.0f;
};
