/*
 * Draws 1 to 100; at 30 percent, draws 1 to 30 succeed.
 */
#include "core/RandomHelper.h"

#include "engine/platform/Random.h"

bool RandomHelper::Random2Probability(float percent) {
    int r = engine::Random::Global().RangeInclusive(1, 100);
    return percent >= static_cast<float>(r);
}
