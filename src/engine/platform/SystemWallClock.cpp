#include "engine/platform/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemWallClock::Now() const {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    int64_t utc = DateTime::kUnixEpochTicks + sinceEpoch.count();
    return DateTime::Local(utc, LocalOffsetMinutesAt(utc));
}

int SystemWallClock::LocalOffsetMinutesAt(int64_t utcTicks) const {
    int64_t unixSeconds = (utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

} // namespace engine
