#include "fx/CoinAnim.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

void CoinAnim::SetOriginPos(const engine::Vec3& p) {
    transform().SetPositionAndRotation(p, engine::math::Euler(kTilt));
    Owner().SetActive(true);
}

bool CoinAnim::IsShown() const {
    return Owner().ActiveSelf();
}

void CoinAnim::OnEnable() {
    shownFor_ = 0.0f;
}

void CoinAnim::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    // The last frame moves only what is left of the flight, so every jump covers the same distance.
    const float step = std::clamp(kLifetime - shownFor_, 0.0f, dt);
    transform().SetPosition(transform().Position() + transform().Up() * (kSpeed * step));
    shownFor_ += dt;
    if (shownFor_ >= kLifetime - 1e-5f) Owner().SetActive(false);
}
