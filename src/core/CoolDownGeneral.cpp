/*
 * Counts a duration down by frame time and reports through bus events named at construction.
 * BeginCoolDown loads the maximum, then CountingCdTime has to run once per frame. The flag
 * outlives the time by one step: it marks a run that still owes its time-out event, and
 * ResetCoolDown drops that debt silently.
 */
#include "core/CoolDownGeneral.h"

#include <algorithm>
#include <utility>

#include "core/EventManager.h"
#include "core/FormatTextHelper.h"
#include "engine/time/Time.h"

namespace {
void Raise(const std::string& eventName) {
    // An empty name means the owner wants no event.
    if (!eventName.empty()) EventManager::TriggerEvent(eventName);
}
} // namespace

CoolDownGeneral::CoolDownGeneral(std::string timeOutEvent, std::string runningEvent,
                                 std::string timeTextEvent, double maxTime)
    : m_CdTimeOutEventStr(std::move(timeOutEvent)), m_CdRunningEventStr(std::move(runningEvent)),
      m_CdTimeTextEventStr(std::move(timeTextEvent)), m_MaxCdTime(maxTime) {}

CoolDownGeneral::CoolDownGeneral(std::string timeOutEvent, std::string timeTextEvent, double maxTime)
    : CoolDownGeneral(std::move(timeOutEvent), "", std::move(timeTextEvent), maxTime) {}

void CoolDownGeneral::ResetCoolDown() {
    m_CdTime = 0;
    m_IsCoolDown = false;
}

void CoolDownGeneral::BeginCoolDown() {
    m_IsCoolDown = true;
    m_CdTime = m_MaxCdTime;
}

void CoolDownGeneral::CountingCdTime() {
    if (m_CdTime > 0) {
        // The last counting frame ends on 0, not a frame's time below it.
        m_CdTime = std::max(0.0, m_CdTime - engine::Time::DeltaTime());
        Raise(m_CdTimeTextEventStr);
        return;
    }
    // With 0.02 s left and a 0.03 s frame, that frame stores 0 and raises the text event; the next
    // one lands here. The flag falls before the raise, so a listener that calls BeginCoolDown
    // keeps its new run.
    if (m_IsCoolDown) {
        m_CdTime = 0;
        m_IsCoolDown = false;
        Raise(m_CdTimeOutEventStr);
    }
}

std::string CoolDownGeneral::GetCdTimeRemainingByString(int formatType) const {
    return FormatTextHelper::ConvertSecondsToDateTimeFormat(formatType, m_CdTime);
}
