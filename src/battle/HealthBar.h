#pragma once
// The bar over a boss: a fill image showing the share of health left. It keeps the world rotation it
// was created with, so it never turns with the unit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

class HealthBar : public engine::Component {
public:
    static constexpr double kHideBelow = 0.05;

    engine::Image* img_BarSize = nullptr; // a part of the bar
    float health = 0;                     // the health of a full bar
    engine::Quat rotation{1, 0, 0, 0};

    void SetActive(bool active);
    void SetInitHealth(float value) { health = value; }
    // Hides the bar below 5 % of a full bar.
    void SetHealthBarSize(float current);
    float FillAmount() const;

    void OnCreate() override;
    void OnLateUpdate() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};
