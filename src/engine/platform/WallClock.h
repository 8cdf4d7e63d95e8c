#pragma once
// The wall clock: local date and time. One process-wide current clock, replaced in tests by a
// ManualWallClock so cooldowns and refills can be stepped without waiting.
#include "engine/platform/DateTime.h"

#include <cstdint>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Now, as a local-kind value.
    virtual DateTime Now() const = 0;
    // The local UTC offset in minutes at that UTC instant (used to decode stored local times).
    virtual int LocalOffsetMinutesAt(int64_t utcTicks) const = 0;

    static WallClock& Current();
    // The clock stays owned by the caller and must outlive its use; null restores the system clock.
    static void SetCurrent(WallClock* clock);
};

// WallClock::Current().Now()
DateTime Now();

} // namespace engine
