#include "rewards/TimeRefillUnit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"

namespace {

engine::KeyValueStore& Store() {
    return engine::Engine::Current().Store();
}

void Raise(const std::string& eventName) {
    if (!eventName.empty()) EventManager::TriggerEvent(eventName);
}

} // namespace

// Update relies on these clamps: a step of at least 1 makes each pass use up time, so its loop
// ends. m_KeyTime is built from the member m_KeyValue, because the parameter has been moved from
// by then; this needs m_KeyValue to be declared first.
TimeRefillUnit::TimeRefillUnit(int timeForRefill, int maxValue, int defaultValue, std::string keyValue,
                               std::string eventTriggerName, std::string fullfillEventTriggerName)
    : m_TimeForRefill(std::max(1, timeForRefill)), m_MaxVlue(std::max(0, maxValue)),
      m_DefaultValue(std::clamp(defaultValue, 0, std::max(0, maxValue))), m_LastTimeChange(engine::Now()),
      m_KeyValue(std::move(keyValue)), m_KeyTime(kTimeKeyPrefix + m_KeyValue),
      m_EventTriggerName(std::move(eventTriggerName)),
      m_FullfillEventTriggerName(std::move(fullfillEventTriggerName)) {
    LoadValue();
    LoadTime();
}

void TimeRefillUnit::LoadValue() {
    m_CurrentValue = m_DefaultValue;
    if (!Store().HasKey(m_KeyValue)) return;
    if (Store().TypeOf(m_KeyValue) != engine::StoreType::Int) {
        engine::Log::Warning("TimeRefillUnit: stored \"" + m_KeyValue +
                             "\" is not a whole number; reset to " + std::to_string(m_DefaultValue));
        Store().SetInt(m_KeyValue, m_CurrentValue);
        return;
    }
    const int stored = Store().GetInt(m_KeyValue);
    m_CurrentValue = std::clamp(stored, 0, m_MaxVlue);
    if (m_CurrentValue != stored) {
        engine::Log::Warning("TimeRefillUnit: stored \"" + m_KeyValue + "\" (" + std::to_string(stored) +
                             ") is outside 0 ... " + std::to_string(m_MaxVlue) + "; read as " +
                             std::to_string(m_CurrentValue));
        Store().SetInt(m_KeyValue, m_CurrentValue);
    }
}

void TimeRefillUnit::LoadTime() {
    // With no stored moment the constructor's "now" stays. It is first written when a unit is
    // counted or the clock is found set back.
    if (!Store().HasKey(m_KeyTime)) return;
    std::optional<engine::DateTime> stored;
    if (Store().TypeOf(m_KeyTime) == engine::StoreType::Text)
        stored = engine::DateTime::ParseIso(Store().GetText(m_KeyTime));
    if (!stored) {
        engine::Log::Warning("TimeRefillUnit: stored \"" + m_KeyTime +
                             "\" is not a date and time; the counter counts from now");
        StoreTime();
        return;
    }
    m_LastTimeChange = *stored;
}

void TimeRefillUnit::StoreTime() const {
    Store().SetText(m_KeyTime, m_LastTimeChange.ToIsoString());
}

void TimeRefillUnit::Update() {
    if (m_CurrentValue >= m_MaxVlue) {
        m_TimeToNextAdd = 0;
        return;
    }
    const engine::DateTime now = engine::Now();
    double elapsed = engine::DateTime::SecondsBetween(m_LastTimeChange, now);
    if (!std::isfinite(elapsed) || elapsed < 0) {
        // A clock set back: no time has passed since the last change, which moves to now.
        m_LastTimeChange = now;
        StoreTime();
        elapsed = 0;
    }
    while (m_CurrentValue < m_MaxVlue) {
        if (elapsed < m_TimeForRefill) {
            // Dropping the fraction of elapsed rounds the wait up: with a step of 60 and 20.7
            // seconds gone this gives 40, and the result is at least 1.
            m_TimeToNextAdd = m_TimeForRefill - static_cast<int>(elapsed);
            return;
        }
        m_CurrentValue += 1;
        m_LastTimeChange = m_LastTimeChange.AddSeconds(m_TimeForRefill);
        Raise(m_EventTriggerName);
        Raise(m_RefillAUnit);
        Store().SetInt(m_KeyValue, m_CurrentValue);
        StoreTime();
        if (m_RefillCallback) m_RefillCallback();
        // Taken before the full event, since a listener may lower the value; comparing again
        // afterwards shows that a new round has begun.
        const bool full = m_CurrentValue == m_MaxVlue;
        if (full) Raise(m_FullfillEventTriggerName);
        elapsed -= m_TimeForRefill;
        if (full && m_CurrentValue < m_MaxVlue) SkipWholeRounds(elapsed);
    }
    m_TimeToNextAdd = 0;
}

// A listener of the full event that starts the count over makes the loop count every further round the
// clock has given: a day away would be 86400 units with their events. Each such round ends where the one
// before did, so they are passed over at once: the value and last change come out the same, and the full
// event comes once for one catch-up (an offer that ended is not ended again).
void TimeRefillUnit::SkipWholeRounds(double& elapsed) {
    const double round = static_cast<double>(m_MaxVlue - m_CurrentValue) * m_TimeForRefill;
    if (round <= 0 || elapsed < round) return;
    const double skipped = std::floor(elapsed / round) * round;
    m_LastTimeChange = m_LastTimeChange.AddSeconds(skipped);
    elapsed -= skipped;
}

void TimeRefillUnit::InitNew() {
    m_CurrentValue = m_DefaultValue;
}
