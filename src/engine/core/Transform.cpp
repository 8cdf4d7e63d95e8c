/*
 * Stores position, rotation and scale relative to the parent and derives world values on demand by
 * walking up the owner's parents; nothing is cached. World setters convert the value through the
 * parent and end in the local setters. Those setters stamp a new version, which is how a change to
 * the local values can be noticed.
 */
#include "engine/core/Transform.h"

#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// One counter serves all transforms, so no two changes share a version number. A parent's change
// does not alter the versions of its children, although their world pose moves.
std::atomic<uint64_t> g_transformVersion{1};
}

void Transform::Touch() {
    version_ = g_transformVersion++;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}
void Transform::SetLocalPose(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = q;
    Touch();
}

// A point is scaled first, then rotated, then moved: (1, 0, 0) with scale 2, no rotation and
// position (5, 0, 0) lands at (7, 0, 0).
Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m = m * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 m = LocalMatrix();
    for (SceneObject* p = owner_->Parent(); p; p = p->Parent())
        m = p->transform().LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position() const {
    SceneObject* parent = owner_->Parent();
    if (!parent) return localPosition_;
    // The local position is a point in the parent's space, so the object's own rotation and scale
    // play no part.
    return parent->transform().TransformPoint(localPosition_);
}

Quat Transform::Rotation() const {
    Quat q = localRotation_;
    // Each parent is multiplied on the left, giving root * ... * parent * local.
    for (SceneObject* p = owner_->Parent(); p; p = p->Parent())
        q = p->transform().LocalRotation() * q;
    return q;
}

// Multiplies scales per axis and ignores rotation, so it is exact only when no rotated, unevenly
// scaled parents are involved. Scales 2 and 3 give 6.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (SceneObject* p = owner_->Parent(); p; p = p->Parent())
        s *= p->transform().LocalScale();
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

// Needs an invertible matrix, so no axis may have zero scale on this object or its ancestors.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(world, 1.0f));
}

void Transform::SetPosition(const Vec3& p) {
    SceneObject* parent = owner_->Parent();
    SetLocalPosition(parent ? parent->transform().InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    SceneObject* parent = owner_->Parent();
    // World rotation is parent * local, so the local part is inverse(parent) * world.
    SetLocalRotation(parent ? glm::inverse(parent->transform().Rotation()) * q : q);
}

// The order is free, because the world position does not depend on the object's own rotation. The
// version changes twice.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vec3& delta, Space space) {
    if (space == Space::World) {
        SetPosition(Position() + delta);
    } else {
        // The step is turned by the rotation but not scaled, so a delta of length 1 moves one
        // world unit at any scale.
        SetPosition(Position() + Rotation() * delta);
    }
}

void Transform::Rotate(const Vec3& euler, Space space) {
    Quat r = math::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left.
        SetLocalRotation(localRotation_ * r);
    } else {
        Quat world = Rotation();
        SetRotation(r * world);
    }
}

// Turns in place about an axis through the object's own origin; the position does not change.
void Transform::RotateAround(const Vec3& axis, float degrees, Space space) {
    Quat r = math::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * Rotation());
    }
}

// The direction is taken between world positions, and SetRotation converts the result into the
// parent's space.
void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    SetRotation(math::LookRotation(worldPoint - Position(), worldUp, Rotation()));
}

} // namespace engine
