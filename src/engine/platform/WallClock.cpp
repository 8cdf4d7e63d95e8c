#include "engine/platform/WallClock.h"

#include "engine/platform/SystemWallClock.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<WallClock*> g_current{nullptr};

WallClock& SystemClock() {
    static SystemWallClock clock;
    return clock;
}
} // namespace

WallClock& WallClock::Current() {
    WallClock* clock = g_current.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : SystemClock();
}

void WallClock::SetCurrent(WallClock* clock) {
    g_current.store(clock, std::memory_order_release);
}

DateTime Now() {
    return WallClock::Current().Now();
}

} // namespace engine
