#pragma once
// A box centred on the collider's centre, aligned with the object's axes.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size) : size_(size) {}

    // Full edge lengths before scale.
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

private:
    btCollisionShape* CreateShape(const Vec3& scale) const override;
    bool ContainsLocal(const Vec3& local, const Vec3& scale) const override;

    Vec3 size_{1.0f};
};

} // namespace engine
