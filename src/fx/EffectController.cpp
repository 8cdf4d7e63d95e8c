/*
 * Showing and hiding are the activation of the owning object, so enabling it by whatever route
 * runs OnEnable and its optional self-hide timer. Timed showings run a routine that waits and then
 * deactivates the object.
 */
#include "fx/EffectController.h"

#include "engine/core/SceneObject.h"

void EffectController::OnCreate() {
    tf = &transform();
}

void EffectController::OnEnable() {
    if (hideAfter > 0.0f) StartRoutine(IEEnableEffect(hideAfter));
}

void EffectController::SetPos(const engine::Vec3& p) {
    transform().SetPosition(p);
}

// A request at y = 2 places the effect at y = 3.2; x and z are kept.
void EffectController::SetPosFix(const engine::Vec3& p) {
    transform().SetPosition({p.x, p.y + kFixHeight, p.z});
}

void EffectController::EnableEffect(float timeAlive) {
    // A copy still showing from an earlier request starts its time again.
    if (IsActive()) DisableEffect();
    EnableEffect();
    alive_ = StartRoutine(IEEnableEffect(timeAlive));
}

engine::Routine EffectController::IEEnableEffect(float timeAlive) {
    co_await engine::Wait(timeAlive);
    DisableEffect();
}

void EffectController::EnableEffect() {
    Owner().SetActive(true);
}

// Activating an object that is already active would change nothing, so it is switched off first.
void EffectController::EnableEffectUpgrade() {
    Owner().SetActive(false);
    Owner().SetActive(true);
}

void EffectController::DisableEffect() {
    Owner().SetActive(false);
}

void EffectController::Active() {
    // The particle system is optional; without one this and Deactive do nothing.
    if (m_Effect) m_Effect->Play();
}

void EffectController::Deactive() {
    if (m_Effect) m_Effect->Pause();
}

bool EffectController::IsActive() const {
    return Owner().ActiveSelf();
}
