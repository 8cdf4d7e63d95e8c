#pragma once
// A persistent cooldown whose maximum may be changed by remote configuration: starting it first
// raises the remote event, whose listener may set a new maximum before it is read.
#include <string>

#include "core/CoolDown.h"

class CoolDownWithRemote : public CoolDown {
public:
    CoolDownWithRemote(std::string timeOutEvent, std::string runningEvent, std::string timeKey,
                       std::string dateKey, double maxTime, CdType type, std::string remoteEvent,
                       bool notify);

    void BeginCoolDown() override;
    void SetMaxTime(double maxTime) { maxCdTime = maxTime; }

    std::string m_RemoteEventStr;
};
