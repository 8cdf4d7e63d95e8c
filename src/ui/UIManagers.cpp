#include "ui/UIManagers.h"

#include "core/EventKey.h"
#include "core/EventManager.h"

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

void UIManagers::EnableClaimNBoxUI() {
    Show(freeControl, true);
    Show(videoControl, false);
    Show(timeText, false);
}

void UIManagers::DisableClaimNBoxUI() {
    Show(freeControl, false);
    Show(videoControl, true);
    Show(timeText, true);
}

void UIManagers::OnEnable() {
    EventManager::StartListening(EventKey::OnEnableClaimNBoxUI, this, &UIManagers::EnableClaimNBoxUI);
    EventManager::StartListening(EventKey::OnDisableClaimNBoxUI, this, &UIManagers::DisableClaimNBoxUI);
}

void UIManagers::OnDisable() {
    EventManager::StopListening(EventKey::OnEnableClaimNBoxUI, this, &UIManagers::EnableClaimNBoxUI);
    EventManager::StopListening(EventKey::OnDisableClaimNBoxUI, this, &UIManagers::DisableClaimNBoxUI);
}
