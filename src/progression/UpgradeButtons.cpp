/*
 * Turns presses on a class card into claims, levels and prestiges, sent on to the event hubs with
 * the card's id. UpgradeButton buys repeatedly while held: pointer down arms it through the
 * UPGRADE event, OnUpdate times the purchases, and Reset clears the hold on release or disable.
 * The gem and claim-by-video buttons override the purchase step instead.
 */
#include "progression/UpgradeButtons.h"

#include "core/DataEvent.h"
#include "core/EventManager.h"
#include "core/UIEvent.h"
#include "engine/time/Time.h"
#include "fx/SoundManager.h"
#include "game/DataManager.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kUpgradeEvent = "UPGRADE";
using sound::PressButton;
} // namespace

void UpgradeBtnGeneral::UpgradeUnitAndSetBtn() {
    PressButton();
    if (UIEvent* ui = UIEvent::Instance()) ui->UpgradeBtn(classType, upgrdAdsID);
}

// ---- hold to repeat --------------------------------------------------------------------------------

void UpgradeButton::StartListen() {
    if (listening_) return;
    EventManager::StartListening(kUpgradeEvent, this, &UpgradeButton::SetBtnPressed);
    listening_ = true;
}

void UpgradeButton::StopListen() {
    if (!listening_) return;
    EventManager::StopListening(kUpgradeEvent, this, &UpgradeButton::SetBtnPressed);
    listening_ = false;
}

void UpgradeButton::SetBtnPressed() {
    // Every card's button listens; only the one under the finger starts repeating.
    if (held_) m_Pressed = true;
}

void UpgradeButton::OnPointerDown(engine::PointerEvent&) {
    held_ = true;
    // held_ must already be set, as SetBtnPressed tests it; a button that is not listening does
    // not start repeating.
    EventManager::TriggerEvent(kUpgradeEvent);
    PressButton();
    // Above both gaps, so the next update buys at once instead of waiting 0.5 s.
    m_PressTime = 2;
}

void UpgradeButton::OnPointerUp(engine::PointerEvent&) {
    // A tap shorter than a frame still buys its one step.
    const bool tapped = m_Pressed && m_ContinousPress == 0;
    Reset();
    if (tapped) UpgradeUnitAndSetBtn();
}

void UpgradeButton::OnUpdate() {
    if (!m_Pressed) return;
    // After three purchases, at about 0, 0.5 and 1 s, the gap falls to 0.05 s.
    if (m_ContinousPress > 2) m_PressTimeGap = kFastGap;
    m_PressTime += engine::Time::deltaTime();
    if (m_PressTime > m_PressTimeGap) {
        m_PressTime = 0;
        UpgradeUnitAndSetBtn();
        m_ContinousPress += 1;
    }
}

void UpgradeButton::OnDisable() {
    Reset();
}

void UpgradeButton::OnDestroy() {
    // The listener was registered with this object's pointer, so it must be dropped before the
    // button goes.
    StopListen();
}

void UpgradeButton::Reset() {
    held_ = false;
    m_Pressed = false;
    m_PressTime = 0;
    m_PressTimeGap = kFirstGap;
    m_ContinousPress = 0;
}

// ---- prestige for gems, claim by videos -------------------------------------------------------------

void Btn_UpgradeByGem::UpgradeUnitAndSetBtn() {
    PressButton();
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    if (dm->GetGem() < kGemPrice) {
        MessNotice::ShowNotice("NOT ENOUGH GEM!!!");
        return;
    }
    // A refused payment ends here, before any prestige is given.
    if (!dm->ClaimGem(-kGemPrice)) return;
    if (UIManager* ui = UIManager::Existing()) ui->UpdateCurrencies();
    if (DataEvent* hub = DataEvent::Instance()) hub->UpgradePrestigeSuccess(upgrdAdsID);
    dm->SaveUnitUpgradeInfor();
}

void Btn_ClaimUnitByVideo::UpgradeUnitAndSetBtn() {
    PressButton();
    // Copied so the callback needs no live button when the video ends.
    const UpgrdAdsID id = upgrdAdsID;
    RewardedVideo::Show("claimUnit", static_cast<int>(id), [id] {
        if (DataEvent* hub = DataEvent::Instance()) hub->ClaimUnitByVideo(id, 0);
    });
}
