/*
 * A wall clock held as a UTC instant and an offset, both changed only by its setters. The mutex
 * lets one thread move the time while another reads a matching pair.
 */
#include "engine/platform/ManualWallClock.h"

namespace engine {

ManualWallClock::ManualWallClock() : ManualWallClock(DateTime::LocalFromFields(2026, 1, 1, 12, 0, 0, 0)) {}

ManualWallClock::ManualWallClock(const DateTime& now) {
    Set(now);
}

DateTime ManualWallClock::Now() const {
    std::lock_guard lock(mutex_);
    // The kind is Local even if Set received a UTC value.
    return DateTime::Local(utcTicks_, offsetMinutes_);
}

int ManualWallClock::LocalOffsetMinutesAt(int64_t) const {
    std::lock_guard lock(mutex_);
    return offsetMinutes_;
}

void ManualWallClock::Set(const DateTime& now) {
    std::lock_guard lock(mutex_);
    utcTicks_ = now.UtcTicks();
    offsetMinutes_ = now.OffsetMinutes();
}

void ManualWallClock::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    // AddSeconds supplies the rounding and the clamping to the supported years.
    utcTicks_ = DateTime::Utc(utcTicks_).AddSeconds(seconds).UtcTicks();
}

void ManualWallClock::SetOffsetMinutes(int offsetMinutes) {
    std::lock_guard lock(mutex_);
    offsetMinutes_ = offsetMinutes;
}

} // namespace engine
