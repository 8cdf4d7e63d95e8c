#pragma once
// Camera poses of one map: index 1 of camPos and camRota is the combat pose (angles in degrees).
#include <glm/vec3.hpp>
#include <string>
#include <vector>

struct CamPosByMap {
    std::vector<glm::vec3> camPos;
    std::vector<glm::vec3> camRota;
    std::vector<glm::vec3> navAreaPos;

    template <class V> void Visit(V& v) {
        v("camPos", camPos);
        v("camRota", camRota);
        v("navAreaPos", navAreaPos);
    }
};
