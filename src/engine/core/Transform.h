/*
 * Holds a scene object's local position, rotation and scale, and offers world-space access on top.
 * Only the local values are stored. The Euler setters convert to a quaternion and go through the
 * matching rotation setter, while the direction vectors are worked out from the world rotation at
 * each call. Because angles are not kept, reading them back can give different numbers for the
 * same orientation.
 */
#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform {
public:
    // Keeps a plain pointer to the owner without owning it, so the owner must outlive the
    // transform.
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& Owner() const { return *owner_; }

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalPose(const Vec3& p, const Quat& q);
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }

    // The three axes come from the rotation alone, so scale does not stretch them. Each call asks
    // for Rotation() again, so keep the result when it is needed often.
    Vec3 Forward() const { return Rotation() * math::Forward(); }
    Vec3 Up() const { return Rotation() * math::Up(); }
    Vec3 Right() const { return Rotation() * math::Right(); }

    void Translate(const Vec3& delta, Space space = Space::Self);
    // Degrees, applied as one Euler rotation.
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = math::Up());

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

    // Bumped on every change; systems that mirror transforms compare it.
    uint64_t Version() const { return version_; }

private:
    void Touch();

    SceneObject* owner_;
    Vec3 localPosition_{0.0f};
    // The identity rotation, with w first.
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    uint64_t version_ = 0;
};

} // namespace engine
