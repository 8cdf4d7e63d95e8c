/*
 * Adds a late-arriving maximum to the base cooldown, sharing maxCdTime, maxFinal and cdTime with
 * its counting and restoring.
 */
#include "core/CoolDownWithRemote.h"

#include <cmath>
#include <utility>

#include "core/EventManager.h"

CoolDownWithRemote::CoolDownWithRemote(std::string timeOutEvent, std::string runningEvent,
                                       std::string timeKey, std::string dateKey, double maxTime, CdType type,
                                       std::string remoteEvent, bool notify)
    : CoolDown(std::move(timeOutEvent), std::move(runningEvent), std::move(timeKey), std::move(dateKey),
               maxTime, type, notify),
      m_RemoteEventStr(std::move(remoteEvent)) {
    // Assigned here because a base-class member cannot appear in this initializer list.
    maxFinal = false;
}

void CoolDownWithRemote::SetMaxTime(double maxTime) {
    maxCdTime = maxTime;
    maxFinal = true;
    // The bound BeginCoolDown would start from; a cut to 0 is reported as a time-out on the next frame.
    const double top = std::isfinite(maxTime) && maxTime > 0 ? maxTime : 0.0;
    // With 90 left, a maximum of 60 leaves 60 and 120 leaves 90; NaN or infinity leaves 0.
    if (cdTime > top) cdTime = top;
}

void CoolDownWithRemote::BeginCoolDown() {
    // Must precede the base call, so that a maximum set by a listener applies to this start.
    if (!m_RemoteEventStr.empty()) EventManager::TriggerEvent(m_RemoteEventStr);
    CoolDown::BeginCoolDown();
}
