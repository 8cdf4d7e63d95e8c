#pragma once
// The game's one random source: xoshiro256** seeded through splitmix64, with our own distributions so a
// seed gives the same results with every compiler and standard library. Draw one value per statement:
// the order in which function arguments are evaluated differs between compilers.
// Not thread-safe; the game draws on the main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    // The source every game system draws from.
    static Random& Global();

    void Seed(uint64_t seed);
    uint64_t Next();

    // Uniform in [a, b); a when b <= a.
    int Range(int a, int b);
    // Uniform in [a, b]; a when b < a.
    int RangeInclusive(int a, int b);
    // Uniform in [0, n); 0 when n is 0.
    int Index(size_t n);
    // Uniform in [0, 1).
    float Value();
    // Uniform in [a, b); a when b <= a.
    float Range(float a, float b);
    // Uniform in [a, b); a when b <= a.
    double Real(double a, double b);

    // Forced results for tests. Each int draw (Range, RangeInclusive, Index) returns the next forced int
    // and each float draw (Value, Range(float), Real) the next forced float, exactly as given, not fitted
    // into the asked range, and without touching the generator. A degenerate range consumes one too.
    void ForceNextInts(const std::vector<int>& values);
    void ForceNextFloats(const std::vector<float>& values);
    void ClearForced();
    size_t ForcedIntsLeft() const { return forcedInts_.size(); }
    size_t ForcedFloatsLeft() const { return forcedFloats_.size(); }

private:
    // Unbiased: rejects the low values that would favour small results.
    uint64_t Below(uint64_t n);
    bool TakeForcedInt(int& out);
    bool TakeForcedFloat(float& out);

    uint64_t state_[4] = {};
    std::deque<int> forcedInts_;
    std::deque<float> forcedFloats_;
};

} // namespace engine
