#pragma once
// A sprite, optionally drawn only in part (bars, rings, cost overlays).
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Radial };

class Image : public Graphic {
public:
    std::string sprite;
    FillDirection fillDirection = FillDirection::LeftToRight;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = math::Clamp01(f); }

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
