/*
 * Runs the offer's countdown and its bar. Enabling refills the time, OnUpdate takes off each
 * frame's time, and each counted frame starts an EaseBar routine towards the fraction then left.
 */
#include "inventory/Btn_BoostMana.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void Btn_BoostMana::OnEnable() {
    m_StartCount = true;
    m_AliveTime = m_MaxAliveTime;
    if (btn_x2) btn_x2->interactable = true;
}

void Btn_BoostMana::OnDisable() {
    m_StartCount = false;
}

void Btn_BoostMana::OnUpdate() {
    // Checked before counting, so the object goes away on the update after the limit is crossed.
    if (m_AliveTime <= kHideAt) {
        m_StartCount = false;
        Owner().SetActive(false);
        if (btn_x2) btn_x2->interactable = false;
        return;
    }
    if (!m_StartCount) return;
    m_AliveTime -= engine::Time::DeltaTime();
    StartRoutine(EaseBar());
}

engine::Routine Btn_BoostMana::EaseBar() {
    const float p = m_MaxAliveTime > 0 ? m_AliveTime / m_MaxAliveTime : 0.0f;
    // The weight of the bar's present fill drops from 2 to 0 in about two thirds of a second,
    // while p stays fixed: 15 of 30 seconds left aims at 0.5.
    float w = kBarLag;
    while (true) {
        if (img_ProgressBar)
            img_ProgressBar->SetFillAmount(engine::math::Lerp(p, img_ProgressBar->FillAmount(), w));
        w -= kBarLagSpeed * engine::Time::DeltaTime();
        if (w <= 0) break;
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}
