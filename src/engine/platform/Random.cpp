/*
 * Produces random numbers from a four-word state that Seed fills and Next advances. The integer
 * draws go through Below, while the floating-point draws scale the high bits of Next. Before any
 * of that, a draw takes from the matching forced queue, and then the state does not move.
 */
#include "engine/platform/Random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

Random& Random::Global() {
    // Starts from seed 0, so its sequence repeats in each run until Seed is called.
    static Random random;
    return random;
}

void Random::Seed(uint64_t seed) {
    // SplitMix64 advances the local seed by reference, so the four words differ and cannot all be
    // zero, a state the generator could never leave.
    for (uint64_t& s : state_)
        s = SplitMix64(seed);
}

uint64_t Random::Next() {
    // The result comes from the state before the update. The order of the steps below is part of
    // the sequence.
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t n) {
    // n must not be 0; callers check that first. For n = 10 the threshold is 6, so draws of 0 to 5
    // are repeated and the remaining count is a multiple of 10.
    const uint64_t threshold = (0 - n) % n; // 2^64 mod n
    for (;;) {
        uint64_t r = Next();
        if (r >= threshold) return r % n;
    }
}

bool Random::TakeForcedInt(int& out) {
    if (forcedInts_.empty()) return false;
    out = forcedInts_.front();
    forcedInts_.pop_front();
    return true;
}

bool Random::TakeForcedFloat(float& out) {
    if (forcedFloats_.empty()) return false;
    out = forcedFloats_.front();
    forcedFloats_.pop_front();
    return true;
}

int Random::Range(int a, int b) {
    int forced;
    if (TakeForcedInt(forced)) return forced;
    if (b <= a) return a;
    // Widened first, since b - a can overflow int.
    const auto span = static_cast<uint64_t>(int64_t{b} - a);
    return static_cast<int>(a + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int a, int b) {
    int forced;
    if (TakeForcedInt(forced)) return forced;
    if (b < a) return a;
    const auto span = static_cast<uint64_t>(int64_t{b} - a + 1);
    return static_cast<int>(a + static_cast<int64_t>(Below(span)));
}

int Random::Index(size_t n) {
    int forced;
    if (TakeForcedInt(forced)) return forced;
    if (n == 0) return 0;
    return static_cast<int>(Below(n));
}

float Random::Value() {
    float forced;
    if (TakeForcedFloat(forced)) return forced;
    // Keeps 24 bits, as many as a float holds exactly, so the largest result is 1 - 2^-24 and
    // never rounds to 1.
    return static_cast<float>(Next() >> 40) * 0x1.0p-24f;
}

float Random::Range(float a, float b) {
    float forced;
    if (TakeForcedFloat(forced)) return forced;
    // Written as a negation so that a NaN bound also returns a.
    if (!(b > a)) return a;
    const double u = static_cast<double>(Next() >> 40) * 0x1.0p-24;
    auto r = static_cast<float>(a + (static_cast<double>(b) - a) * u);
    // Rounding to float can land on b itself.
    if (r >= b) r = std::nextafter(b, a);
    return r < a ? a : r;
}

double Random::Real(double a, double b) {
    float forced;
    // Real shares the float queue, so a forced value has float precision.
    if (TakeForcedFloat(forced)) return forced;
    if (!(b > a)) return a;
    // 53 bits fill a double's significand.
    const double u = static_cast<double>(Next() >> 11) * 0x1.0p-53;
    double r = a + (b - a) * u;
    if (r >= b) r = std::nextafter(b, a);
    return r < a ? a : r;
}

void Random::ForceNextInts(const std::vector<int>& values) {
    // Appends behind values still waiting.
    forcedInts_.insert(forcedInts_.end(), values.begin(), values.end());
}

void Random::ForceNextFloats(const std::vector<float>& values) {
    forcedFloats_.insert(forcedFloats_.end(), values.begin(), values.end());
}

void Random::ClearForced() {
    forcedInts_.clear();
    forcedFloats_.clear();
}

} // namespace engine
