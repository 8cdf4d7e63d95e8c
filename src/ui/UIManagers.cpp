/*
 * Swaps the free-box controls and refreshes the countdown in answer to three EventManager keys.
 * Listening lasts from OnEnable to OnDisable, and OnEnable also sets the starting state straight
 * from Treasure.
 */
#include "ui/UIManagers.h"

#include "core/EventKey.h"
#include "core/EventManager.h"
#include "core/FormatTextHelper.h"
#include "rewards/Treasure.h"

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
    // Fills the label at once, so it does not show an old value until the next time event.
    SetTimeText();
}

void UIManagers::SetTimeText() {
    // With no Treasure, cooldown or label, the text is left as it was.
    Treasure* t = Treasure::Existing();
    if (txt_Time && t && t->normalLBoxTime)
        txt_Time->text = FormatTextHelper::ConvertSecondsToDateTimeFormat(2, t->normalLBoxTime->cdTime);
}

void UIManagers::OnEnable() {
    EventManager::StartListening(EventKey::OnEnableClaimNBoxUI, this, &UIManagers::EnableClaimNBoxUI);
    EventManager::StartListening(EventKey::OnDisableClaimNBoxUI, this, &UIManagers::DisableClaimNBoxUI);
    EventManager::StartListening(EventKey::OnSetNBoxTimeTxt, this, &UIManagers::SetTimeText);
    // The loot boxes restored their cooldown before this listened.
    if (Treasure* t = Treasure::Existing(); t && !t->FreeBoxAvailable())
        DisableClaimNBoxUI();
    else
        EnableClaimNBoxUI();
}

// Mirrors OnEnable key for key; a listener added there must be removed here too.
void UIManagers::OnDisable() {
    EventManager::StopListening(EventKey::OnEnableClaimNBoxUI, this, &UIManagers::EnableClaimNBoxUI);
    EventManager::StopListening(EventKey::OnDisableClaimNBoxUI, this, &UIManagers::DisableClaimNBoxUI);
    EventManager::StopListening(EventKey::OnSetNBoxTimeTxt, this, &UIManagers::SetTimeText);
}
