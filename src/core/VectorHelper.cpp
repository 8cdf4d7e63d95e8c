/*
 * Both overloads return glm::distance, so swapping the points changes nothing and equal points
 * give 0.
 */
#include "core/VectorHelper.h"

#include <glm/geometric.hpp>

float VectorHelper::CalDistance(const glm::vec2& origin, const glm::vec2& des) {
    return glm::distance(origin, des);
}

float VectorHelper::CalDistance(const glm::vec3& origin, const glm::vec3& des) {
    return glm::distance(origin, des);
}
