#pragma once
#include "engine/platform/WallClock.h"

#include <mutex>

namespace engine {

// A clock that only moves when told to: set it, advance it, set it back, change the time zone.
class ManualWallClock final : public WallClock {
public:
    // 2026-01-01T12:00:00 at UTC+0 unless told otherwise.
    ManualWallClock();
    explicit ManualWallClock(const DateTime& now);

    DateTime Now() const override;
    // The offset currently set, whatever the instant.
    int LocalOffsetMinutesAt(int64_t utcTicks) const override;

    // Takes the instant and the offset of `now`.
    void Set(const DateTime& now);
    // Negative seconds set the clock back.
    void Advance(double seconds);
    // Same instant, another time zone (a trip or a daylight-saving change).
    void SetOffsetMinutes(int offsetMinutes);

private:
    mutable std::mutex mutex_;
    int64_t utcTicks_ = 0;
    int offsetMinutes_ = 0;
};

} // namespace engine
