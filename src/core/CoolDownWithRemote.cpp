/*
 * Puts a bus event in front of the inherited start, so that listeners can act before the countdown
 * begins.
 */
#include "core/CoolDownWithRemote.h"

#include <utility>

#include "core/EventManager.h"

CoolDownWithRemote::CoolDownWithRemote(std::string timeOutEvent, std::string runningEvent,
                                       std::string timeKey, std::string dateKey, double maxTime, CdType type,
                                       std::string remoteEvent, bool notify)
    : CoolDown(std::move(timeOutEvent), std::move(runningEvent), std::move(timeKey), std::move(dateKey),
               maxTime, type, notify),
      m_RemoteEventStr(std::move(remoteEvent)) {}

void CoolDownWithRemote::BeginCoolDown() {
    if (!m_RemoteEventStr.empty()) EventManager::TriggerEvent(m_RemoteEventStr);
    // TriggerEvent runs its listeners before it returns, so a SetMaxTime(60) made by one is in
    // place here.
    CoolDown::BeginCoolDown();
}
