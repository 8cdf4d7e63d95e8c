#pragma once
// Percent rolls against the game's one random source.
class RandomHelper {
public:
    // True when percent >= a uniform integer from 1 to 100: 0 or less never, 100 or more always,
    // fractions effectively truncated (30.5 succeeds as often as 30).
    static bool Random2Probability(float percent);
};
