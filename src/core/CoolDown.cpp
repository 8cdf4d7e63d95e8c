#include "core/CoolDown.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/EventManager.h"
#include "core/FormatTextHelper.h"
#include "engine/core/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"

namespace {

engine::KeyValueStore& Store() {
    return engine::Engine::Current().Store();
}

void Raise(const std::string& eventName) {
    if (!eventName.empty()) EventManager::TriggerEvent(eventName);
}

void WarnUnreadable(const std::string& key, const std::string& text) {
    engine::Log::Warning("CoolDown: stored \"" + key + "\" is unreadable (\"" + text +
                         "\"); the timer starts idle");
}

// Never below 0, and 0 for what is not finite: the one form a time left is held and stored in.
double Clamped(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

// The stored seconds left. Text that is no number, NaN and +infinity cannot be read back as a time
// (the timer starts idle); a time below 0, minus infinity included, is repaired to 0: the cooldown is
// over. Both are reported naming the key.
std::optional<double> ReadSeconds(const std::string& key) {
    const std::string text = Store().GetText(key);
    std::optional<double> value = engine::ParseDouble(text);
    if (!value || std::isnan(*value) || *value == std::numeric_limits<double>::infinity()) {
        WarnUnreadable(key, text);
        return std::nullopt;
    }
    if (*value < 0) {
        engine::Log::Warning("CoolDown: stored \"" + key + "\" is below 0 (\"" + text + "\"); read as 0");
        return 0.0;
    }
    return value;
}

std::optional<engine::DateTime> ReadDate(const std::string& key) {
    const std::string text = Store().GetText(key);
    std::optional<int64_t> binary = engine::ParseInt64(text);
    if (!binary || (*binary & ((int64_t{1} << 62) - 1)) > engine::DateTime::kMaxTicks) {
        WarnUnreadable(key, text);
        return std::nullopt;
    }
    return engine::DateTime::FromBinary(*binary);
}

} // namespace

CoolDown::CoolDown(std::string timeOutEvent, std::string runningEvent, std::string timeTextEvent,
                   std::string timeKey, std::string dateKey, double maxTime, CdType type, bool notify)
    : cdType(type), noti(notify), maxCdTime(maxTime), cdTimeData(std::move(timeKey)),
      oldDate(std::move(dateKey)), cdTimeOutEventStr(std::move(timeOutEvent)),
      cdRunningEventStr(std::move(runningEvent)), cdTimeTextEventStr(std::move(timeTextEvent)) {}

CoolDown::CoolDown(std::string timeOutEvent, std::string runningEvent, std::string timeKey,
                   std::string dateKey, double maxTime, CdType type, bool notify)
    : CoolDown(std::move(timeOutEvent), std::move(runningEvent), "", std::move(timeKey), std::move(dateKey),
               maxTime, type, notify) {}

CoolDown::CoolDown(std::string timeOutEvent, std::string runningEvent, std::string timeKey,
                   std::string dateKey, double maxTime, bool notify)
    : CoolDown(std::move(timeOutEvent), std::move(runningEvent), "", std::move(timeKey), std::move(dateKey),
               maxTime, CdType::CD_INTERADS, notify) {}

void CoolDown::Restore() {
    std::optional<double> stored;
    std::optional<engine::DateTime> then;
    if (Store().HasKey(cdTimeData)) {
        stored = ReadSeconds(cdTimeData);
        if (stored) then = ReadDate(oldDate);
    }
    if (!stored || !then) {
        cdTime = 0;
        canClaim = 0;
        return;
    }
    cdTime = *stored;
    if (cdTime > 0) {
        // A clock set back while the game was closed gives a negative elapsed time: no time passed.
        const double elapsed = std::max(0.0, engine::DateTime::SecondsBetween(*then, engine::Now()));
        cdTime = Clamped(cdTime - elapsed);
    }
    // A maximum still waiting for its remote value keeps the remainder: it was started with a gap
    // the built-in one may be shorter than. The remote value clamps it when it arrives.
    if (maxFinal && cdTime > Clamped(maxCdTime)) {
        engine::Log::Warning("CoolDown: stored \"" + cdTimeData + "\" leaves " +
                             engine::RoundTripText(cdTime) + " s, above the maximum; read as " +
                             engine::RoundTripText(Clamped(maxCdTime)));
        cdTime = Clamped(maxCdTime);
    }
    if (cdTime > 0) {
        canClaim = 0;
        Raise(cdRunningEventStr);
    } else {
        // Regained focus restores again: a time-out this run has reported already is not reported twice.
        const bool reported = canClaim == 1;
        canClaim = 1;
        if (!reported) Raise(cdTimeOutEventStr);
    }
}

void CoolDown::CountingCdTime() {
    if (cdTime > 0) {
        // The last counting frame ends on 0, not a frame's time below it.
        cdTime = Clamped(cdTime - engine::Time::DeltaTime());
        Raise(cdTimeTextEventStr);
    } else if (canClaim == 0) {
        Raise(cdTimeOutEventStr);
        canClaim = 1;
    }
    Save();
}

void CoolDown::Save() const {
    // Restamped every frame: lazy, so an idle frame commits nothing (a kill loses about a second).
    Stamp(engine::KeyValueStore::Write::Lazy);
}

void CoolDown::Stamp(engine::KeyValueStore::Write how) const {
    Store().SetText(cdTimeData, engine::RoundTripText(Clamped(cdTime)), how);
    Store().SetText(oldDate, engine::IntText(engine::Now().ToBinary()), how);
}

void CoolDown::BeginCoolDown() {
    canClaim = 0;
    cdTime = Clamped(maxCdTime);
    // The start commits with the payout it follows: a kill in the next second must not offer it again.
    Stamp(engine::KeyValueStore::Write::Now);
    if (noti && scheduleNotification) scheduleNotification(cdType, static_cast<int>(cdTime));
}

std::string CoolDown::GetCdTimeRemaining(int convertType) const {
    return FormatTextHelper::ConvertSecondsToDateTimeFormat(convertType, cdTime);
}
