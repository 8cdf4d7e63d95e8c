#pragma once
// A wall-clock cooldown that survives restarts. Its owner builds it when created, calls Restore()
// at once (and again on regained focus if time in the background should count), CountingCdTime()
// every frame and Save() when the application loses focus, pauses or quits. State changes are
// reported only as bus events.
//
// Stored: `cdTimeData` holds the seconds left as round-trip decimal text; `oldDate` the moment of
// the save as decimal text of DateTime::ToBinary. A value that cannot be read back (no number, NaN,
// +infinity) counts as a missing key (the timer starts idle), with a warning naming the key; a stored
// time below 0 (minus infinity included) is repaired to 0, also with a warning.
//
// The time left is never below 0 nor NaN or infinite, in memory or in the store: counting, catching up
// and starting clamp it at 0, so the last counting frame ends on 0 exactly; the time-out still comes on
// the frame after.
#include <functional>
#include <string>

#include "core/CdType.h"
#include "engine/store/KeyValueStore.h"

class CoolDown {
public:
    CoolDown(std::string timeOutEvent, std::string runningEvent, std::string timeTextEvent,
             std::string timeKey, std::string dateKey, double maxTime, CdType type, bool notify);
    CoolDown(std::string timeOutEvent, std::string runningEvent, std::string timeKey, std::string dateKey,
             double maxTime, CdType type, bool notify);
    CoolDown(std::string timeOutEvent, std::string runningEvent, std::string timeKey, std::string dateKey,
             double maxTime, bool notify);
    virtual ~CoolDown() = default;
    CoolDown(const CoolDown&) = default;
    CoolDown& operator=(const CoolDown&) = default;

    // Catches up with the wall time since the last save and raises the running or timeout event
    // (a time-out already reported by this object is not reported again). A clock set back while the
    // game was closed counts as no time passed (the elapsed time is clamped to at least 0). A
    // remainder above maxCdTime is cut to it, with a warning naming the key, once maxFinal holds;
    // before that (a maximum still to come from remote configuration) it is kept as saved.
    void Restore();
    // One frame: count down in game time (text event) or report the time-out once; then Save().
    void CountingCdTime();
    void Save() const;

    virtual void BeginCoolDown();
    bool IsCooldown() const { return cdTime > 0; }
    double GetCdTimeByDigits() const { return cdTime; }
    std::string GetCdTimeRemaining() const { return GetCdTimeRemaining(3); }
    std::string GetCdTimeRemaining(int convertType) const;

    // Seam to the local notifications: called by BeginCoolDown when `noti` is set, with the whole
    // seconds until the cooldown ends. A no-op until the notification manager plugs itself in.
    static inline std::function<void(CdType, int seconds)> scheduleNotification = [](CdType, int) {};

    CdType cdType = CdType::CD_INTERADS;
    bool noti = false;
    double cdTime = 0;
    double maxCdTime = 0;
    // False while maxCdTime waits for a remote value: Restore then keeps a longer saved remainder.
    bool maxFinal = true;
    std::string cdTimeData;
    std::string oldDate;
    std::string cdTimeOutEventStr;
    std::string cdRunningEventStr;
    std::string cdTimeTextEventStr;
    int canClaim = 0;

private:
    void Stamp(engine::KeyValueStore::Write how) const;
};
