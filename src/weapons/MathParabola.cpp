/*
 * Lifts a straight path by 4 * height * t * (1 - t): height 3 adds 3 at t = 0.5 and nothing at
 * either end.
 */
#include "weapons/MathParabola.h"

engine::Vec3 MathParabola::ThrowByParabola(const engine::Vec3& start, const engine::Vec3& end, float height,
                                           float t) {
    float f = -4.0f * height * t * t + 4.0f * height * t;
    engine::Vec3 mid = engine::math::Lerp(start, end, t);
    return {mid.x, f + engine::math::Lerp(start.y, end.y, t), mid.z};
}
