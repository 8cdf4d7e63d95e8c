/*
 * Ties a collider to the PhysicsWorld and answers pose questions about it. Enabling registers it,
 * disabling or destruction unregisters it, and setters have the world rebuild it through
 * ShapeChanged, which does nothing outside a world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Destroyed without hooks (engine teardown): leave the world quietly.
    if (rt_.world) rt_.world->Unregister(*this);
}

void Collider::OnEnable() {
    if (Scene* scene = Owner().GetScene()) scene->GetEngine().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (rt_.world) rt_.world->Unregister(*this);
}

void Collider::ShapeChanged() {
    if (rt_.world) rt_.world->Rebuild(*this);
}

void Collider::SetTrigger(bool trigger) {
    // An unchanged value must not cost a rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider::SetRestitution(float restitution) {
    restitution_ = restitution;
    ShapeChanged();
}

int Collider::Layer() const {
    int layer = Owner().Layer();
    // Layers outside 0 to 31 fall back to 0, so 32 and -1 both act as layer 0.
    return layer >= 0 && layer < 32 ? layer : 0;
}

RigidBody* Collider::AttachedRigidBody() const {
    return rt_.world ? rt_.world->AttachedBody(*this) : nullptr;
}

Vec3 Collider::WorldCenter() const {
    const Transform& t = Owner().transform();
    // The offset is scaled before it is rotated: centre (1, 0, 0) at scale 2 lies 2 units along
    // the object's X axis.
    return t.Position() + t.Rotation() * (center_ * glm::abs(t.LossyScale()));
}

bool Collider::ContainsPoint(const Vec3& worldPoint) const {
    const Transform& t = Owner().transform();
    Vec3 scale = glm::abs(t.LossyScale());
    // Only position and rotation are undone here; ContainsLocal applies the scale to the shape
    // instead.
    Vec3 local = glm::inverse(t.Rotation()) * (worldPoint - WorldCenter());
    return ContainsLocal(local, scale);
}

} // namespace engine
