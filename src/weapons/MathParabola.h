#pragma once
// The arc of drops and throws: a straight line from start to end with a parabola of the given height on
// top. The height term is not clamped, so past t = 1 it turns negative and the object sinks below the end.
#include "engine/core/Math.h"

class MathParabola {
public:
    static engine::Vec3 ThrowByParabola(const engine::Vec3& start, const engine::Vec3& end, float height,
                                        float t);
};
