/*
 * Turns a press on one star into a lit row and a matching submit control. The press goes out
 * through GameEvent's OnSetRateStar, and the enabled stars and RateUsChoice each react to the
 * number without knowing of each other. Submitting closes the prompt and stores 0 under m_RateUs;
 * only RATE_FULL goes on to the store page.
 */
#include "ui/RateUs.h"

#include "core/GameEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/KeyValueStore.h"
#include "game/ConfigAssets.h"
#include "game/DataKey.h"
#include "ui/UIManager.h"

void RateStar::Press() {
    if (GameEvent* hub = GameEvent::Instance()) hub->SetRateStar(m_StarNo);
}

void RateStar::OnEnable() {
    if (img_Star) img_Star->SetAlpha(m_NotRated);
    if (GameEvent* hub = GameEvent::Instance()) hub->OnSetRateStar.Add(this, &RateStar::SetHowManyRateStar);
}

void RateStar::OnDisable() {
    if (GameEvent* hub = GameEvent::CachedInstance())
        hub->OnSetRateStar.Remove(this, &RateStar::SetHowManyRateStar);
}

void RateStar::SetHowManyRateStar(int starNo) {
    // With star 3 pressed, stars 1 to 3 go to alpha 1.0 and stars 4 and 5 to 0.2.
    if (img_Star) img_Star->SetAlpha(starNo < m_StarNo ? m_NotRated : m_Rated);
}

void Btn_SubmitRate::Click() {
    if (UIManager* ui = UIManager::Existing()) ui->CloseRateUsPopup();
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Store().SetInt(DataKey::m_RateUs, 0);
    if (rateSubmit != RateSubmit::RATE_FULL) return;
    const std::string url = ConfigAssets::Services().StorePageUrl();
    if (!engine::OpenUrl(url)) engine::Log::Warning("the store page " + url + " could not be opened");
}

void RateUsChoice::OnEnable() {
    // Starts from no lit stars, matching the dimmed row, so a reopened prompt offers the not-full
    // control.
    SetHowManyRateStar(0);
    if (GameEvent* hub = GameEvent::Instance())
        hub->OnSetRateStar.Add(this, &RateUsChoice::SetHowManyRateStar);
}

void RateUsChoice::OnDisable() {
    if (GameEvent* hub = GameEvent::CachedInstance())
        hub->OnSetRateStar.Remove(this, &RateUsChoice::SetHowManyRateStar);
}

void RateUsChoice::SetHowManyRateStar(int starNo) {
    lit = starNo;
    const bool full = starNo >= kFullFrom;
    if (g_SubmitFull) g_SubmitFull->SetActive(full);
    if (g_SubmitNotFull) g_SubmitNotFull->SetActive(!full);
}
