#pragma once
// A UI coin that flies in a straight line from its start point to its end point (the gold counter) in
// 0.2 s each time it is shown, then goes back to the start and hides. Start, end and coin are siblings,
// so their anchored positions compare.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class CoinClaimEffect : public engine::Component {
public:
    static constexpr float kFlightTime = 0.2f;

    engine::Ref<engine::RectTransform> tf_Start;
    engine::Ref<engine::RectTransform> tf_End;

    bool IsShown() const;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void MoveTo(float share);
    float elapsed_ = 0.0f;
};
