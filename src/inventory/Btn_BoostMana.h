#pragma once
// The 30-second offer of double mana speed in a battle: a button with a bar that runs down; it goes away
// when 1.5 s or less are left. What pressing it pays is the offer button's own action.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
} // namespace engine

class Btn_BoostMana : public engine::Component {
public:
    static constexpr float kHideAt = 1.5f;
    static constexpr float kBarLag = 2.0f;
    static constexpr float kBarLagSpeed = 3.0f;

    float m_AliveTime = 0;
    float m_MaxAliveTime = 30.0f;
    engine::Image* img_ProgressBar = nullptr;
    engine::Button* btn_x2 = nullptr;
    bool m_StartCount = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    engine::Routine EaseBar();
};
