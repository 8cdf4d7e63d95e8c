/*
 * Runs the timed offer on a TimeRefillUnit counter. Skip starts the offer, OnUpdate advances the
 * counter, and the counter's two events come back through EventManager to redraw the ring or to
 * end the offer through Cancel. The component stays enabled only while the offer stands.
 */
#include "rewards/ButtonSpecialReward.h"

#include "core/EventManager.h"
#include "fx/SoundManager.h"
#include "game/DataManager.h"
#include "rewards/SpecialReward.h"

namespace {
using sound::PressButton;

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

void ButtonSpecialReward::OnCreate() {
    SetEnabled(false);
    EventManager::StartListening(kUnitEvent, this, &ButtonSpecialReward::TimeUpdate);
    EventManager::StartListening(kFullEvent, this, &ButtonSpecialReward::TimeDone);
    time = std::make_shared<TimeRefillUnit>(TimeRefill, MaxValue, 0, kKey, kUnitEvent, kFullEvent);
}

void ButtonSpecialReward::OnDestroy() {
    EventManager::StopListening(kUnitEvent, this, &ButtonSpecialReward::TimeUpdate);
    EventManager::StopListening(kFullEvent, this, &ButtonSpecialReward::TimeDone);
}

void ButtonSpecialReward::OnUpdate() {
    if (time) time->Update();
}

void ButtonSpecialReward::Skip() {
    if (active || !time) return;
    // Update comes before the restart: if it raises the full event, TimeDone cancels here, before
    // the new offer is shown, and not just after.
    time->Update();
    time->InitNew();
    SetRing();
    Show(btn, true);
    SetEnabled(true);
    active = true;
}

void ButtonSpecialReward::Cancel() {
    Show(btn, false);
    active = false;
    SetEnabled(false);
}

void ButtonSpecialReward::TimeUpdate() {
    SetRing();
}

void ButtonSpecialReward::TimeDone() {
    Show(btn, false);
    if (time) time->InitNew();
    Cancel();
}

void ButtonSpecialReward::SetRing() {
    if (!refill || !time) return;
    // The ring shows the share of time left: at a count of 12 of 30 it is 1 - 0.4 = 0.6. The casts
    // keep the division from truncating to 0.
    refill->SetFillAmount(1.0f - static_cast<float>(time->m_CurrentValue) / static_cast<float>(MaxValue));
}

void ButtonSpecialReward::OpenSpecialReward() {
    PressButton();
    SpecialReward* panel = specialRewardPopup ? specialRewardPopup->GetComponent<SpecialReward>() : nullptr;
    if (panel) panel->Open();
}

void ButtonSpecialReward::OfferAfterWin() {
    DataManager* data = DataManager::Instance();
    if (data && data->GetCurrentLevel() >= kFirstOfferLevel) Skip();
}
