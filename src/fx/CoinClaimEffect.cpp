/*
 * Each activation restarts the flight through OnEnable, and OnUpdate moves the coin until the time
 * is up and then deactivates its own object.
 */
#include "fx/CoinClaimEffect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

bool CoinClaimEffect::IsShown() const {
    return Owner().ActiveSelf();
}

void CoinClaimEffect::OnEnable() {
    elapsed_ = 0.0f;
    MoveTo(0.0f);
}

void CoinClaimEffect::OnUpdate() {
    elapsed_ += engine::Time::DeltaTime();
    if (elapsed_ < kFlightTime) {
        MoveTo(elapsed_ / kFlightTime);
        return;
    }
    // Back at the start before hiding, so the next showing does not flash at the end point.
    MoveTo(0.0f);
    Owner().SetActive(false);
}

// Does nothing until both end points are set.
void CoinClaimEffect::MoveTo(float share) {
    auto* self = GetComponent<engine::RectTransform>();
    if (!self || !tf_Start || !tf_End) return;
    const engine::Vec2 a = tf_Start->AnchoredPosition();
    const engine::Vec2 b = tf_End->AnchoredPosition();
    self->SetAnchoredPosition(a + (b - a) * std::clamp(share, 0.0f, 1.0f));
}
