/*
 * Builds test scenes from small pieces: one helper creates a positioned object on a layer, others
 * attach a collider or a kinematic body to it, and each returns the raw pointer so that a test can
 * go on configuring it. TriggerLog turns trigger callbacks into strings, "a>b" for enter and "a<b"
 * for exit, with the hearing object on the left, so a test compares a whole sequence in one go.
 * Several logs can share one Trace, which the test owns and which must outlive the last callback.
 */
#pragma once
// Small helpers for the physics tests: objects with one collider, and a component that writes the
// trigger callbacks it hears into a shared trace.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using Trace = std::vector<std::string>;

class TriggerLog : public engine::Component {
public:
    TriggerLog() = default;
    explicit TriggerLog(Trace* t) : trace(t) {}
    Trace* trace = nullptr;
    std::function<void(TriggerLog&, engine::Collider&)> onEnter, onExit;

    void OnTriggerEnter(engine::Collider& other) override {
        // The entry is written before the hook runs, so a hook that hides or disables its own
        // object still leaves this callback in the trace.
        if (trace) trace->push_back(Owner().Name() + ">" + other.Owner().Name());
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (trace) trace->push_back(Owner().Name() + "<" + other.Owner().Name());
        if (onExit) onExit(*this, other);
    }
};

inline engine::SceneObject* Place(engine::Scene& s, const std::string& name, const engine::Vec3& pos,
                                  int layer = 0) {
    engine::SceneObject* o = s.CreateObject(name);
    o->transform().SetPosition(pos);
    o->SetLayer(layer);
    return o;
}

inline engine::SphereCollider* Sphere(engine::SceneObject& o, float r, bool trigger) {
    auto* c = o.AddComponent<engine::SphereCollider>(r);
    c->SetTrigger(trigger);
    return c;
}

inline engine::BoxCollider* Box(engine::SceneObject& o, const engine::Vec3& size, bool trigger) {
    auto* c = o.AddComponent<engine::BoxCollider>(size);
    c->SetTrigger(trigger);
    return c;
}

inline engine::RigidBody* Kinematic(engine::SceneObject& o) {
    auto* b = o.AddComponent<engine::RigidBody>();
    b->SetKinematic(true);
    return b;
}

} // namespace physicstest
