/*
 * Keeps a stack of open popups and decides what the back key does. Popups are added and removed
 * through the static Add and Remove; when the last one is removed, UIManager is told to return to
 * the game screen. OnUpdate passes the key to HandleBackKey while m_CanBack is set. Entries are
 * weak, so destroyed popups are purged before the stack is judged empty.
 */
#include "ui/BackKey.h"

#include <algorithm>

#include "battle/UnitManager.h"
#include "core/FindOnly.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "ui/UIManager.h"

namespace {
bool Showing(const engine::Ref<engine::SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}
} // namespace

void BackKey::OnCreate() {
    m_CanBack = true;
    go_Popups.clear();
}

void BackKey::AddPopup(engine::SceneObject* popup) {
    if (popup) go_Popups.emplace_back(popup);
}

void BackKey::RemovePopup(engine::SceneObject* popup) {
    if (!popup) return;
    auto it = std::find_if(go_Popups.begin(), go_Popups.end(),
                           [popup](const engine::Ref<engine::SceneObject>& p) { return p.Get() == popup; });
    // A popup that is not stacked stops here, so closing it does not trigger the return to the
    // game screen.
    if (it == go_Popups.end()) return;
    go_Popups.erase(it);
    // Popups destroyed while stacked leave dead entries; they must not keep the main screen away.
    std::erase_if(go_Popups, [](const engine::Ref<engine::SceneObject>& p) { return !p; });
    if (go_Popups.empty()) {
        if (UIManager* ui = UIManager::Existing()) ui->ReturnGameSceneByBackKey();
    }
}

void BackKey::RemovePopup() {
    // Dead entries go first, so the top taken below is a live object.
    std::erase_if(go_Popups, [](const engine::Ref<engine::SceneObject>& p) { return !p; });
    if (go_Popups.empty()) return;
    engine::SceneObject* top = go_Popups.back().Get();
    top->SetActive(false);
    // If hiding the popup already took it off the stack, this finds no entry and returns.
    RemovePopup(top);
}

BackKey* BackKey::Existing() {
    if (BackKey* live = CachedInstance()) return live;
    return FindOnly<BackKey>::Get();
}

void BackKey::Add(engine::SceneObject* popup) {
    if (BackKey* k = Existing()) k->AddPopup(popup);
}

void BackKey::Remove(engine::SceneObject* popup) {
    if (BackKey* k = Existing()) k->RemovePopup(popup);
}

bool BackKey::Contains(const engine::SceneObject* popup) const {
    return std::any_of(go_Popups.begin(), go_Popups.end(),
                       [popup](const engine::Ref<engine::SceneObject>& p) { return p.Get() == popup; });
}

std::vector<std::string> BackKey::PopupNames() const {
    std::vector<std::string> names;
    for (const auto& p : go_Popups)
        if (p) names.push_back(p->Name());
    return names;
}

void BackKey::OnUpdate() {
    if (engine::Input::Get().BackKeyDown() && m_CanBack) HandleBackKey();
}

void BackKey::HandleBackKey() {
    if (!m_CanBack) return;
    DataManager* data = DataManager::Instance();
    UIManager* ui = UIManager::Existing();
    GameManager* game = GameManager::Instance();
    // From this level on the key only closes the top popup; the special popups and the pause below
    // are for lower levels.
    if (data && data->GetCurrentLevel() >= kLevelClosesPopups) {
        RemovePopup();
        return;
    }
    if (!ui) return;
    // These two popups close through their own handlers, which is why they are tested before the
    // stack.
    if (Showing(ui->pop_X2ManaSpd)) {
        ui->CloseX2ManaSpdPopup();
        return;
    }
    if (Showing(ui->pop_SpawnAfterLose)) {
        if (UnitManager* units = UnitManager::Instance()) units->RefuseContinueLevelWithSuppoter();
        return;
    }
    std::erase_if(go_Popups, [](const engine::Ref<engine::SceneObject>& p) { return !p; });
    if (go_Popups.empty() && game && game->gameStart) {
        // With no popup left in a started game, the time scale picks the action: exactly 1 opens
        // the pause popup, any other value closes it.
        if (engine::Time::TimeScale() == 1.0f)
            ui->OpenPausePopup();
        else
            ui->ClosePausePopup();
        return;
    }
    // The double-dice popup keeps the plain result here (Dices.CloseDoubleDicePopup(1)) once it exists.
}
