#pragma once
// The small component on every visual effect: moves it, shows it (for a while or until told), hides it,
// and plays or pauses its optional particle system. An effect is shown while its object is active.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Routine.h"

class EffectController : public engine::Component {
public:
    // Requests with SetPosFix stand this much above the requested point.
    static constexpr float kFixHeight = 1.2f;

    engine::Ref<engine::ParticleSystem> m_Effect;
    engine::Transform* tf = nullptr;
    // Above 0: the effect hides itself this long after each showing (effects nobody hides).
    float hideAfter = 0.0f;

    void SetPos(const engine::Vec3& p);
    void SetPosFix(const engine::Vec3& p);
    // Shows the effect, and hides it timeAlive seconds (game time) later.
    void EnableEffect(float timeAlive);
    void EnableEffect();
    // Hidden and shown again at once, so its animation starts over.
    void EnableEffectUpgrade();
    void DisableEffect();
    void Active();
    void Deactive();
    bool IsActive() const;

    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine IEEnableEffect(float timeAlive);
    engine::RoutineHandle alive_;
};
