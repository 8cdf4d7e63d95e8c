/*
 * The static overloads do the work; the const member versions forward to them.
 */
#pragma once
// Straight-line distances between points.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class VectorHelper {
public:
    static float CalDistance(const glm::vec2& origin, const glm::vec2& des);
    static float CalDistance(const glm::vec3& origin, const glm::vec3& des);

    // Despite the 2, the result is the plain distance, not its square: (0,0) to (3,4) gives 5.
    float CalDistance2(const glm::vec2& origin, const glm::vec2& des) const {
        return CalDistance(origin, des);
    }
    float CalDistance2(const glm::vec3& origin, const glm::vec3& des) const {
        return CalDistance(origin, des);
    }
};
