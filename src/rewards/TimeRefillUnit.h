#pragma once
// A counter that gains one unit per fixed step of wall-clock time, up to a maximum. The value and the
// moment of the last counted unit are stored on every unit ("LastTimeAdd" + the value key holds the
// moment as ISO-8601 text with its offset), so the count goes on across restarts. Units are counted
// only when Update runs; each one advances the last-change moment by one step, so fractions carry over.
//
// A stored value of the wrong type or outside 0 ... max, and a stored moment that cannot be read, are
// repaired (to the default value, into the range, to now) with a warning naming the key. A clock set
// back behind the last change counts no units: the counter starts its step again from now.
//
// The full event's listeners may start the count over (InitNew) while Update counts: the count then goes
// on with the time that is left, as many rounds as the clock has given, with one full event for them all.
#include <functional>
#include <string>

#include "engine/platform/DateTime.h"

class TimeRefillUnit {
public:
    static constexpr const char* kTimeKeyPrefix = "LastTimeAdd";
    static constexpr const char* kUnitEvent = "UpdateAUnit";

    // Reads the stored value (the default when missing) and the stored last change (now when missing).
    TimeRefillUnit(int timeForRefill, int maxValue, int defaultValue, std::string keyValue,
                   std::string eventTriggerName, std::string fullfillEventTriggerName);

    // Counts the units the wall clock has given since the last change.
    void Update();
    // The value back to the default; the last change stays where it is.
    void InitNew();

    int m_TimeForRefill = 1;
    int m_MaxVlue = 0;
    int m_CurrentValue = 0;
    int m_DefaultValue = 0;
    engine::DateTime m_LastTimeChange;
    int m_TimeToNextAdd = 0;
    std::string m_KeyValue;
    std::string m_KeyTime;
    std::string m_EventTriggerName;
    std::string m_RefillAUnit = kUnitEvent;
    std::string m_FullfillEventTriggerName;
    std::function<void()> m_RefillCallback;

private:
    void LoadValue();
    void LoadTime();
    void StoreTime() const;
    void SkipWholeRounds(double& elapsed);
};
