/*
 * Finds the active main camera and converts between world space and screen pixels.
 * ScreenPointToRay builds its ray straight from the transform's axes, while WorldToScreenPoint
 * goes through the view and projection matrices. Both use the same field of view and aspect ratio,
 * so a change to one must be matched in the other.
 */
#include "engine/graphics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (Camera* c : Engine::Current().GetScene().FindAll<Camera>(false)) {
        if (c->isMain && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

// The game's frame is left-handed (+Z forward); OpenGL looks down -Z, so the view flips z.
Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    Vec3 eye = t.Position();
    Vec3 f = t.Forward(), u = t.Up();
    Mat4 view = glm::lookAtLH(eye, eye + f, u);
    return view;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed like the view, so clip w is the depth in front of the camera; NO gives depth
    // from -1 to 1.
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 px, Vec2 size) const {
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    float ndcX = size.x > 0 ? (px.x / size.x) * 2.0f - 1.0f : 0.0f;
    // Pixel y runs down and this runs up: y 150 of 600 gives 0.5.
    float ndcY = size.y > 0 ? 1.0f - (px.y / size.y) * 2.0f : 0.0f;
    float tanHalf = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    const Transform& t = transform();
    Vec3 dir = t.Forward() + t.Right() * (ndcX * tanHalf * aspect) + t.Up() * (ndcY * tanHalf);
    return {t.Position(), math::Normalize(dir)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 size) const {
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    Vec4 clip = ProjectionMatrix(aspect) * ViewMatrix() * Vec4(world, 1.0f);
    const Transform& t = transform();
    float depth = math::Dot(world - t.Position(), t.Forward());
    // In the camera's plane w is near 0 and the division would blow up, so only the depth is
    // meaningful.
    if (std::fabs(clip.w) < 1e-6f) return {0, 0, depth};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * size.x, (1.0f - (ndc.y * 0.5f + 0.5f)) * size.y, depth};
}

} // namespace engine
