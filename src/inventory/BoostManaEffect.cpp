/*
 * Switches the glow on and off in answer to the double mana speed events. It listens only while
 * enabled, and each subscription in OnEnable needs its match in OnDisable. Without a go_Effect the
 * events do nothing.
 */
#include "inventory/BoostManaEffect.h"

#include "core/EventKey.h"
#include "core/EventManager.h"

void BoostManaEffect::OnEnable() {
    EventManager::StartListening(EventKey::OnSetX2ManaSpdTimeRunning, this, &BoostManaEffect::ShowEffect);
    EventManager::StartListening(EventKey::OnSetX2ManaSpdTimeOut, this, &BoostManaEffect::HideEffect);
}

void BoostManaEffect::OnDisable() {
    EventManager::StopListening(EventKey::OnSetX2ManaSpdTimeRunning, this, &BoostManaEffect::ShowEffect);
    EventManager::StopListening(EventKey::OnSetX2ManaSpdTimeOut, this, &BoostManaEffect::HideEffect);
}

void BoostManaEffect::ShowEffect() {
    if (go_Effect) go_Effect->SetActive(true);
}

void BoostManaEffect::HideEffect() {
    if (go_Effect) go_Effect->SetActive(false);
}
