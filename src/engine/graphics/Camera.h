#pragma once
// A perspective camera. The main camera is the one the window draws from and pointer rays start at.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;
    bool isMain = true;
    Vec4 background{0.45f, 0.62f, 0.80f, 1.0f};

    // The first enabled main camera on an active object, or null.
    static Camera* Main();

    // Screen pixels (origin top-left, y down) of a screen of the given size.
    Ray ScreenPointToRay(Vec2 screenPx, Vec2 screenSize) const;
    // Screen pixels of a world point; z is the distance in front of the camera (negative behind).
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
};

} // namespace engine
