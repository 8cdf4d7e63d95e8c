#pragma once
// Integer sums that stop at the type's limits instead of overflowing (balances, battle gold, counts).
#include <algorithm>
#include <cstdint>
#include <limits>

inline int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An int64 clamped into [lo, hi].
inline int ClampToInt(int64_t value, int lo = std::numeric_limits<int>::min(),
                      int hi = std::numeric_limits<int>::max()) {
    return static_cast<int>(std::clamp<int64_t>(value, lo, hi));
}
