#pragma once
// A persistent cooldown whose maximum may be changed by remote configuration: starting it first
// raises the remote event, whose listener may set a new maximum before it is read. Until SetMaxTime
// is called the maximum is not final: a saved remainder longer than the built-in maximum (started
// under a longer remote gap) is kept; SetMaxTime cuts the time left to the new maximum.
#include <string>

#include "core/CoolDown.h"

class CoolDownWithRemote : public CoolDown {
public:
    CoolDownWithRemote(std::string timeOutEvent, std::string runningEvent, std::string timeKey,
                       std::string dateKey, double maxTime, CdType type, std::string remoteEvent,
                       bool notify);

    void BeginCoolDown() override;
    void SetMaxTime(double maxTime);

    std::string m_RemoteEventStr;
};
