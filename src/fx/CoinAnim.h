#pragma once
// The little coin that jumps out of a hit boss or a dying enemy: shown at a point with a fixed tilt, it
// flies along its own up axis and hides itself 0.4 s after it was shown, free for the next jump.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CoinAnim : public engine::Component {
public:
    static constexpr float kSpeed = 15.0f;
    static constexpr float kLifetime = 0.4f;
    static constexpr engine::Vec3 kTilt{50.0f, -40.0f, 0.0f};

    void SetOriginPos(const engine::Vec3& p);
    bool IsShown() const;

    void OnEnable() override;
    void OnUpdate() override;

private:
    float shownFor_ = 0.0f;
};
