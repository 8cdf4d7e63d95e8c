#pragma once
// A countdown in game time without persistence (the level time limit). Its running event name is
// kept but never raised. The time left never goes below 0: the last counting frame ends on 0.
#include <string>

class CoolDownGeneral {
public:
    CoolDownGeneral(std::string timeOutEvent, std::string runningEvent, std::string timeTextEvent,
                    double maxTime);
    CoolDownGeneral(std::string timeOutEvent, std::string timeTextEvent, double maxTime);

    // Back to idle without an event.
    void ResetCoolDown();
    void BeginCoolDown();
    // One frame: count down (text event), or end a run that reached 0 (timeout event).
    void CountingCdTime();
    std::string GetCdTimeRemainingByString(int formatType) const;
    double GetCdTimeByDigits() const { return m_CdTime; }

    std::string m_CdTimeOutEventStr;
    std::string m_CdRunningEventStr;
    std::string m_CdTimeTextEventStr;
    double m_MaxCdTime = 0;
    double m_CdTime = 0;
    bool m_IsCoolDown = false;
};
