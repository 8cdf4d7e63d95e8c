#pragma once
#include "engine/platform/WallClock.h"

namespace engine {

// The real clock; the local offset comes from the C library's time-zone rules.
class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
    int LocalOffsetMinutesAt(int64_t utcTicks) const override;
};

} // namespace engine
