/*
 * Mirrors the engine's colliders and rigid bodies into a Bullet world, steps it, writes the
 * resulting poses back and turns trigger overlaps into enter and exit calls. Registering a
 * component only queues it; the next step or query creates its Bullet side in id order and then
 * pushes the transforms that changed since the last exchange. A step simulates first, then writes
 * bodies back, moves the triggers and compares the new contacts with the old. Solid colliders
 * under an active body become parts of it, unless they are static only; the rest get objects of
 * their own. Two maps own the states, and components, Bullet objects and queues hold plain
 * pointers into them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace engine {

namespace detail {

struct BodyState;

// A collider is in one of three conditions: pending with no shape, standalone with an object, or
// part of a body with a shape but no object. The state is held by unique_ptr, so its address stays
// valid as Bullet's user pointer.
struct ColliderState {
    Collider* collider = nullptr;
    uint64_t id = 0;
    // Declared before the object that points to it, so it is destroyed after it.
    std::unique_ptr<btCollisionShape> shape;
    // Static colliders and triggers are objects of their own; solid colliders of a body are
    // children of the body's compound shape.
    std::unique_ptr<btCollisionObject> object;
    // Also set for triggers and static-only colliders under a body, which still have their own
    // object. That is why IsPart tests the object too.
    BodyState* body = nullptr;
    // Absolute world scale read by Attach, from which the shape was built. The pose sync doesn't
    // compare it.
    Vec3 scale{1.0f};
    // Object pose last given to Bullet (standalone) or pose inside the body (part).
    Vec3 lastPos{0.0f};
    Quat lastRot{1, 0, 0, 0};
    btTransform local = btTransform::getIdentity();
    bool trigger = false;
    // Starts true because Register puts the new state in the queue itself.
    bool pending = true;

    bool IsPart() const { return body != nullptr && !object && shape; }
};

// One registered rigid body. The Bullet body is declared after the compound it may use, so it is
// destroyed first.
struct BodyState {
    RigidBody* rb = nullptr;
    uint64_t id = 0;
    // No child tree: bodies have a handful of shapes.
    btCompoundShape compound{false, 2};
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> parts; // ascending id, the compound's child order
    Vec3 lastPos{0.0f};
    Quat lastRot{1, 0, 0, 0};
    bool inWorld = false;
    bool pending = true;
    // Set by Attach, so that a body gaining several colliders in one flush is refreshed once,
    // after the last of them.
    bool dirty = false;
    // Makes the next sync push the pose even if it is unchanged and drop the previous one, so a
    // kinematic body gets no velocity from the jump.
    bool teleport = false;
};

} // namespace detail

using detail::BodyState;
using detail::ColliderState;

namespace {

// Collision groups. Queries (rays, overlap tests, the trigger pass) carry their own bit and every
// object's mask includes it, so Bullet's two-way group test can never hide an object from a query.
constexpr int kGroupDynamic = 1;
constexpr int kGroupStatic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupTrigger = 8;
constexpr int kGroupQuery = 16;
constexpr int kAllGroups = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger | kGroupQuery;

// Stored as the user index and tells which state type the user pointer refers to. Index and
// pointer must be set together, since the casts below depend on it.
constexpr int kProxyBody = 1;
constexpr int kProxyCollider = 2;

btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
// Bullet takes w last while Quat's constructor takes it first, so the order changes in both
// directions.
btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform ToBt(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Out-of-range layers count as layer 0: both -1 and 32 give 0, which also keeps the shift in Bit
// within 32 bits.
int ClampLayer(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}
uint32_t Bit(int layer) {
    return 1u << ClampLayer(layer);
}

// Drops mirroring, so a scale of (-2, 1, 1) still yields positive shape sizes.
Vec3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

// The centre is scaled before it is rotated: centre (1, 0, 0) at scale 2 lies two units along the
// object's turned x axis.
btTransform ColliderWorld(const Collider& c, const Vec3& pos, const Quat& rot, const Vec3& scale) {
    Vec3 offset = c.Center() * scale;
    Vec3 p = offset == Vec3(0.0f) ? pos : pos + rot * offset;
    return ToBt(p, rot);
}

// Exact on purpose, with no tolerance. It works because LocalInBody repeats the same arithmetic on
// the same local poses and so gives the same bits.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

// An overlapping pair with the lower id first, so it has the same key whichever side found it. The
// serials record which registration of each collider was seen.
struct Contact {
    uint64_t lo = 0;
    uint64_t hi = 0;
    Collider* a = nullptr; // the lower id
    Collider* b = nullptr;
    uint64_t serialA = 0;
    uint64_t serialB = 0;
};

bool ByKey(const Contact& x, const Contact& y) {
    return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
}
bool SameKey(const Contact& x, const Contact& y) {
    return x.lo == y.lo && x.hi == y.hi;
}

bool ById(const ColliderState* x, const ColliderState* y) {
    return x->id < y->id;
}

} // namespace

struct PhysicsWorld::Impl {
    // Decides which pairs the simulation considers: both group masks must agree, then the layer
    // table.
    struct PairFilter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
            if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
            return impl->LayersCollide(impl->LayerOf(p0), impl->LayerOf(p1));
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    // Bit b of row a is set when the two layers interact. The table stays symmetric because
    // SetLayersCollide writes both rows.
    uint32_t layerRows[32];
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // These maps are declared after the world and so are destroyed before it. PhysicsWorld's
    // destructor therefore has to take their objects out of the world first.
    std::map<uint64_t, std::unique_ptr<ColliderState>> colliders;
    std::map<uint64_t, std::unique_ptr<BodyState>> bodies;
    std::vector<ColliderState*> pendingColliders;
    std::vector<BodyState*> pendingBodies;
    std::vector<Contact> contacts; // sorted by key
    // Goes up with each collider registration, so a collider that left and came back under the
    // same id can be told from its earlier self.
    uint64_t nextSerial = 1;

    Impl() {
        std::fill(std::begin(layerRows), std::end(layerRows), 0xffffffffu);
        filter.impl = this;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Sleeping statics are updated by hand when they move.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBt(gravity));
    }

    bool LayersCollide(int a, int b) const { return (layerRows[ClampLayer(a)] & Bit(b)) != 0; }

    // Reads the layer live. A body answers with its owner's layer for all its parts, whereas
    // queries and triggers look at each part's own layer.
    int LayerOf(const btBroadphaseProxy* proxy) const {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kProxyBody)
            return static_cast<const BodyState*>(obj->getUserPointer())->rb->Owner().Layer();
        return static_cast<const ColliderState*>(obj->getUserPointer())->collider->Layer();
    }

    // --- membership ----------------------------------------------------------------------

    BodyState* FindBody(const Collider& c) const {
        // The nearest usable body wins, beginning with the collider's own object. A disabled or
        // unregistered body is passed over and the search goes on upwards.
        for (SceneObject* o = &c.Owner(); o; o = o->Parent()) {
            RigidBody* rb = o->GetComponent<RigidBody>();
            if (rb && rb->IsActiveAndEnabled() && rb->rt_.state) return rb->rt_.state;
        }
        return nullptr;
    }

    static bool InSubtree(const SceneObject& o, const SceneObject& root) {
        for (const SceneObject* p = &o; p; p = p->Parent()) {
            if (p == &root) return true;
        }
        return false;
    }

    // The guard keeps a state from being queued twice, which would attach it twice.
    void MarkPending(ColliderState& s) {
        if (s.pending) return;
        s.pending = true;
        pendingColliders.push_back(&s);
    }

    // Takes the collider out of Bullet; its shape is rebuilt when it comes back.
    void Detach(ColliderState& s) {
        if (s.object) {
            world.removeCollisionObject(s.object.get());
            s.object.reset();
        } else if (s.IsPart()) {
            BodyState& b = *s.body;
            // The part has to leave the list, and the body be refreshed, before the shape is freed
            // below; until then the compound or the body still points to it.
            std::erase(b.parts, &s);
            s.body = nullptr;
            RefreshBody(b);
        }
        s.shape.reset();
        s.body = nullptr;
    }

    // Composed from local poses only, so a body's own motion never changes it (not even by rounding)
    // and the compound is rebuilt only when code moves the child.
    btTransform LocalInBody(const ColliderState& s, const BodyState& b) const {
        const Collider& c = *s.collider;
        const SceneObject& top = b.rb->Owner();
        // With a zero centre this is the exact identity, which BodyShape looks for.
        if (&c.Owner() == &top) return btTransform(btQuaternion::getIdentity(), ToBt(c.Center() * s.scale));
        btVector3 origin = ToBt(c.Center());
        btQuaternion rot = btQuaternion::getIdentity();
        // Climbs from the collider to just below the body, taking the pose into each parent's
        // space by scale, rotation and translation. The body's own scale comes last: a child at
        // (0, 0.35, 0) under a body of scale 2 ends at (0, 0.7, 0).
        for (const SceneObject* o = &c.Owner(); o && o != &top; o = o->Parent()) {
            const Transform& t = o->transform();
            const btQuaternion q = ToBt(t.LocalRotation());
            origin = quatRotate(q, origin * ToBt(t.LocalScale())) + ToBt(t.LocalPosition());
            rot = q * rot;
        }
        return btTransform(rot.normalized(), origin * ToBt(top.transform().LossyScale()));
    }

    // Expects a collider that is not in Bullet, either new or just detached. It picks the
    // collider's role from its present settings and ancestors.
    void Attach(ColliderState& s) {
        Collider& c = *s.collider;
        s.pending = false;
        s.scale = AbsScale(c.Owner().transform());
        s.shape.reset(c.CreateShape(s.scale));
        // Leads from a shape in a contact or ray result back to its collider, as a part has no
        // object of its own.
        s.shape->setUserPointer(&s);
        s.trigger = c.IsTrigger();
        BodyState* b = FindBody(c);
        if (b && !s.trigger && !c.StaticOnly()) {
            s.body = b;
            s.local = LocalInBody(s, *b);
            // Inserting by id keeps the list sorted whatever order colliders arrive in. The
            // compound isn't touched yet; the flush does that through the dirty flag.
            b->parts.insert(std::upper_bound(b->parts.begin(), b->parts.end(), &s, ById), &s);
            b->dirty = true;
            return;
        }
        // The body is remembered although the object is separate, so a trigger can ignore the body
        // it belongs to and AttachedBody can report it.
        s.body = b;
        s.object = std::make_unique<btCollisionObject>();
        btCollisionObject& obj = *s.object;
        obj.setCollisionShape(s.shape.get());
        obj.setUserPointer(&s);
        obj.setUserIndex(kProxyCollider);
        obj.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        obj.setFriction(c.Friction());
        obj.setRestitution(c.Restitution());
        const Transform& t = c.Owner().transform();
        s.lastPos = t.Position();
        s.lastRot = t.Rotation();
        obj.setWorldTransform(ColliderWorld(c, s.lastPos, s.lastRot, s.scale));
        // Asleep, the object is left out of the step's bounding box updates, so whoever moves it
        // must call updateSingleAabb.
        obj.forceActivationState(ISLAND_SLEEPING);
        if (s.trigger) {
            // A trigger accepts queries only. The solver never sees it, and overlaps come from the
            // contact tests in FindContacts.
            world.addCollisionObject(&obj, kGroupTrigger, kGroupQuery);
        } else {
            world.addCollisionObject(&obj, kGroupStatic, kGroupDynamic | kGroupQuery);
        }
    }

    // Makes a body with no mass, an empty compound and no place in the world yet. Flush gives it
    // shape and mass with RefreshBody and then adds it.
    void CreateBody(BodyState& b) {
        RigidBody& rb = *b.rb;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &b.compound);
        b.body = std::make_unique<btRigidBody>(info);
        btRigidBody& body = *b.body;
        body.setUserPointer(&b);
        body.setUserIndex(kProxyBody);
        const Transform& t = rb.transform();
        b.lastPos = t.Position();
        b.lastRot = t.Rotation();
        btTransform T = ToBt(b.lastPos, b.lastRot);
        body.setWorldTransform(T);
        // Without this the body would seem to have moved here from the identity pose, and a
        // kinematic one would get a velocity from it.
        body.setInterpolationWorldTransform(T);
        ApplyMaterial(b);
        // Velocities set before the Bullet body existed wait in the component and take effect
        // here.
        if (!rb.kinematic_) {
            body.setLinearVelocity(ToBt(rb.velocity_));
            body.setAngularVelocity(ToBt(rb.angularVelocity_));
        }
    }

    void ApplyMaterial(BodyState& b) {
        // A queued body has nothing to set yet; CreateBody calls this again once it does.
        if (!b.body) return;
        RigidBody& rb = *b.rb;
        btRigidBody& body = *b.body;
        body.setDamping(rb.linearDamping_, rb.angularDamping_);
        body.setFriction(rb.friction_);
        body.setRestitution(rb.restitution_);
        body.setCcdMotionThreshold(rb.ccdThreshold_);
        body.setCcdSweptSphereRadius(rb.ccdRadius_);
        // A factor of 0 blocks turning about that world axis: freezing x alone gives (0, 1, 1).
        body.setAngularFactor(btVector3(rb.freezeX_ ? 0 : 1, rb.freezeY_ ? 0 : 1, rb.freezeZ_ ? 0 : 1));
        // The gyroscopic term bypasses the angular factor and would tip a spinning frozen body.
        const int gyro = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        const bool frozen = rb.freezeX_ || rb.freezeY_ || rb.freezeZ_;
        body.setFlags(frozen ? (body.getFlags() & ~gyro) : (body.getFlags() | gyro));
        // The flag stops Bullet from handing the world's gravity to a body that opted out, both
        // when it is added and when the world's gravity changes.
        if (rb.useGravity_) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }

    // A body with one collider at its origin uses that shape directly: Bullet's continuous collision
    // only works for convex body shapes, and it saves the compound's indirection.
    static btCollisionShape* BodyShape(BodyState& b) {
        // Part count and exact identity both matter: a box with an offset centre, a second solid
        // collider or no collider at all leads to the compound.
        if (b.parts.size() == 1 && b.parts[0]->local == btTransform::getIdentity())
            return b.parts[0]->shape.get();
        return &b.compound;
    }

    // After its colliders changed: compound children, shape, mass and inertia.
    void RefreshBody(BodyState& b) {
        b.dirty = false;
        // A body still in the queue is refreshed by Flush after it has been created.
        if (!b.body) return;
        while (b.compound.getNumChildShapes() > 0)
            b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
        // Filled even when the body uses its single shape directly, in the order of parts, because
        // ray hits report a child by index.
        for (ColliderState* p : b.parts)
            b.compound.addChildShape(p->local, p->shape.get());
        // Adding a child only grows the bounds, so a removed or moved child needs them worked out
        // afresh.
        b.compound.recalculateLocalAabb();
        btRigidBody& body = *b.body;
        btCollisionShape* shape = BodyShape(b);
        if (body.getCollisionShape() != shape) {
            // Cached pair algorithms belong to the old shape type: leave the world while switching.
            const bool wasIn = b.inWorld;
            RemoveBody(b);
            body.setCollisionShape(shape);
            SetMass(b);
            if (wasIn) AddBody(b);
            return;
        }
        // The compound can be the same object with other children, so inertia and bounds are
        // renewed here as well.
        SetMass(b);
        if (b.inWorld) world.updateSingleAabb(&body);
    }

    // Mass, inertia and the kinematic flag from the component.
    void SetMass(BodyState& b) {
        btRigidBody& body = *b.body;
        const RigidBody& rb = *b.rb;
        // Read before setMassProps, which marks a body of mass 0 as static. Writing these flags
        // back at the end replaces that mark with the kinematic one.
        int flags = body.getCollisionFlags();
        if (rb.kinematic_) {
            body.setMassProps(0, btVector3(0, 0, 0));
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            // Bullet treats mass 0 as immovable, so zero or negative masses become 0.001 to keep
            // the body dynamic.
            btScalar mass = rb.mass_ > 0 ? rb.mass_ : btScalar(1e-3);
            btVector3 inertia(0, 0, 0);
            // Without parts the inertia stays zero, which Bullet takes as no response to torque.
            if (!b.parts.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        }
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
    }

    void AddBody(BodyState& b) {
        btRigidBody& body = *b.body;
        // Kinematic bodies meet dynamic ones only and are kept from sleeping, so their motion is
        // taken up each step. Dynamic bodies meet everything but triggers and start awake with a
        // fresh sleep timer.
        if (b.rb->kinematic_) {
            world.addRigidBody(&body, kGroupKinematic, kGroupDynamic | kGroupQuery);
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            world.addRigidBody(&body, kGroupDynamic, kAllGroups & ~kGroupTrigger);
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        if (!b.rb->useGravity_) body.setGravity(btVector3(0, 0, 0));
        b.inWorld = true;
    }

    void RemoveBody(BodyState& b) {
        if (!b.inWorld) return;
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    // Additions wait until here so that they enter Bullet in creation order.
    void Flush() {
        // Nothing is lost by leaving early: dirty is set only by Attach, which runs only for
        // queued colliders.
        if (pendingBodies.empty() && pendingColliders.empty()) return;
        std::vector<BodyState*> newBodies;
        newBodies.swap(pendingBodies);
        std::sort(newBodies.begin(), newBodies.end(),
                  [](const BodyState* x, const BodyState* y) { return x->id < y->id; });
        // Bodies are created first, then colliders attach, and only then do the new bodies enter
        // the world, complete with shape and mass.
        for (BodyState* b : newBodies) {
            b->pending = false;
            CreateBody(*b);
        }
        std::vector<ColliderState*> newColliders;
        newColliders.swap(pendingColliders);
        std::sort(newColliders.begin(), newColliders.end(), ById);
        for (ColliderState* s : newColliders)
            Attach(*s);
        for (BodyState* b : newBodies) {
            RefreshBody(*b);
            AddBody(*b);
        }
        // Catches bodies from earlier flushes that gained a collider; the new ones were refreshed
        // just above.
        for (auto& [id, b] : bodies) {
            if (b->dirty) RefreshBody(*b);
        }
    }

    // --- poses -------------------------------------------------------------------------------

    void SyncBodies() {
        for (auto& [id, bp] : bodies) {
            BodyState& b = *bp;
            if (!b.inWorld) continue;
            const Transform& t = b.rb->transform();
            Vec3 p = t.Position();
            Quat q = t.Rotation();
            // Compares exactly with the pose last exchanged, so a body that no code moved is left
            // alone and can stay asleep.
            if (p != b.lastPos || q != b.lastRot || b.teleport) {
                btRigidBody& body = *b.body;
                btTransform T = ToBt(p, q);
                body.setWorldTransform(T);
                // A kinematic body that follows its transform keeps the previous pose as the start of
                // this step's motion, so Bullet gives it the velocity that pushes dynamic bodies.
                if (!b.rb->kinematic_ || b.teleport) body.setInterpolationWorldTransform(T);
                // A sleeping body would otherwise hang in its new place without falling.
                if (!b.rb->kinematic_) body.activate(true);
                world.updateSingleAabb(&body);
                b.lastPos = p;
                b.lastRot = q;
                b.teleport = false;
            }
            bool childMoved = false;
            for (ColliderState* s : b.parts) {
                // A collider on the body's own object has no local transform to follow. Its centre
                // and scale are read again only when it is attached.
                if (&s->collider->Owner() == &b.rb->Owner()) continue;
                btTransform local = LocalInBody(*s, b);
                if (SameTransform(local, s->local)) continue;
                s->local = local;
                childMoved = true;
            }
            if (childMoved) RefreshBody(b);
        }
    }

    // A step leaves triggers out at first, because they take no part in the simulation and those
    // under a body must follow the pose it ends with.
    void SyncStandalone(bool includeTriggers) {
        for (auto& [id, sp] : colliders) {
            ColliderState& s = *sp;
            if (!s.object || (s.trigger && !includeTriggers)) continue;
            const Transform& t = s.collider->Owner().transform();
            Vec3 p = t.Position();
            Quat q = t.Rotation();
            if (p == s.lastPos && q == s.lastRot) continue;
            s.lastPos = p;
            s.lastRot = q;
            s.object->setWorldTransform(ColliderWorld(*s.collider, p, q, s.scale));
            world.updateSingleAabb(s.object.get());
        }
    }

    // Flush goes first, so that newly registered components are in the world before poses are
    // compared.
    void Sync(bool includeTriggers) {
        Flush();
        SyncBodies();
        SyncStandalone(includeTriggers);
    }

    void WriteBack() {
        for (auto& [id, bp] : bodies) {
            BodyState& b = *bp;
            // Kinematic bodies are driven by their transform, and a sleeping body hasn't moved, so
            // neither is written.
            if (!b.inWorld || b.rb->kinematic_ || !b.body->isActive()) continue;
            const btTransform& T = b.body->getWorldTransform();
            Vec3 p = FromBt(T.getOrigin());
            Quat q = FromBt(T.getRotation());
            Transform& t = b.rb->transform();
            if (p != b.lastPos || q != b.lastRot) {
                t.SetPositionAndRotation(p, q);
                // What the transform reads back (a parent may round it) is what the next step
                // compares against, so an untouched body is not pushed again.
                b.lastPos = t.Position();
                b.lastRot = t.Rotation();
            }
            // Bullet refreshed the broadphase before integrating; the trigger pass needs the end pose.
            world.updateSingleAabb(b.body.get());
        }
    }

    // --- triggers ----------------------------------------------------------------------------

    ColliderState* Resolve(const btCollisionObjectWrapper* w) const {
        const btCollisionObject* o = w->getCollisionObject();
        if (o->getUserIndex() == kProxyCollider) return static_cast<ColliderState*>(o->getUserPointer());
        // For a body this is the shape actually hit, either its direct shape or a compound child.
        // A bare compound has no user pointer and gives null.
        return static_cast<ColliderState*>(w->getCollisionShape()->getUserPointer());
    }

    // Filters out the trigger itself, parts and triggers of the same body, and other colliders on
    // the same object, then asks the layer table.
    bool Pairable(const ColliderState& self, const ColliderState& other) const {
        if (&self == &other) return false;
        if (self.body && self.body == other.body) return false;
        if (&self.collider->Owner() == &other.collider->Owner()) return false;
        // Two triggers: the lower id collects the pair.
        if (other.trigger && other.id < self.id) return false;
        return LayersCollide(self.collider->Layer(), other.collider->Layer());
    }

    struct TriggerCollector : btCollisionWorld::ContactResultCallback {
        const Impl& impl;
        const ColliderState& self;
        std::vector<ColliderState*>& found;
        TriggerCollector(const Impl& i, const ColliderState& s, std::vector<ColliderState*>& f)
            : impl(i), self(s), found(f) {
            m_collisionFilterGroup = kGroupQuery;
            m_collisionFilterMask = kAllGroups;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ContactResultCallback::needsCollision(proxy)) return false;
            auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // A body is let through as a whole, since its parts may lie on different layers;
            // addSingleResult judges each part.
            if (obj->getUserIndex() == kProxyBody) {
                auto* b = static_cast<const BodyState*>(obj->getUserPointer());
                return b != self.body && !b->parts.empty();
            }
            return impl.Pairable(self, *static_cast<const ColliderState*>(obj->getUserPointer()));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Positive distances are near misses within Bullet's contact margin. Exactly 0 counts
            // as touching.
            if (cp.getDistance() > 0) return 0;
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == self.object.get() ? w1 : w0;
            ColliderState* s = impl.Resolve(other);
            // Standalone colliders passed Pairable in needsCollision already, so only parts are
            // tested here.
            if (s && (!s->IsPart() || impl.Pairable(self, *s))) found.push_back(s);
            return 0;
        }
    };

    // Forgets the pairs without an exit event, so the remaining partner is not told when a
    // collider is unregistered.
    void DropContacts(uint64_t id) {
        std::erase_if(contacts, [id](const Contact& c) { return c.lo == id || c.hi == id; });
    }

    std::vector<Contact> FindContacts() {
        std::vector<Contact> now;
        std::vector<ColliderState*> found;
        for (auto& [id, sp] : colliders) {
            ColliderState& s = *sp;
            // A layer that meets nothing, such as an isolated marker layer, saves the contact test
            // altogether.
            if (!s.trigger || !s.object || layerRows[ClampLayer(s.collider->Layer())] == 0) continue;
            found.clear();
            TriggerCollector cb(*this, s, found);
            world.contactTest(s.object.get(), cb);
            std::sort(found.begin(), found.end(), ById);
            // A pair can report several contact points, so the same collider may turn up more than
            // once. Sorting by id brings the repeats together for unique.
            found.erase(std::unique(found.begin(), found.end()), found.end());
            for (ColliderState* o : found) {
                Contact c;
                const bool selfLow = s.id < o->id;
                const ColliderState& lo = selfLow ? s : *o;
                const ColliderState& hi = selfLow ? *o : s;
                c.lo = lo.id;
                c.hi = hi.id;
                c.a = lo.collider;
                c.b = hi.collider;
                c.serialA = lo.collider->rt_.serial;
                c.serialB = hi.collider->rt_.serial;
                now.push_back(c);
            }
        }
        // UpdateTriggers merges this list with the previous one, and the merge needs both in key
        // order.
        std::sort(now.begin(), now.end(), ByKey);
        now.erase(std::unique(now.begin(), now.end(), SameKey), now.end());
        return now;
    }

    // Holds references instead of plain pointers because an earlier handler may destroy either
    // collider before this event is delivered.
    struct Event {
        Ref<Collider> a, b;
        uint64_t serialA, serialB;
        bool enter;
    };

    // True only while the collider exists, is registered and has not been registered anew since
    // the contact was found.
    static bool Valid(const Ref<Collider>& c, uint64_t serial) {
        Collider* p = c.Get();
        return p && p->rt_.state && p->rt_.serial == serial;
    }

    static void DeliverSide(const Event& e, bool lowSide) {
        const Ref<Collider>& self = lowSide ? e.a : e.b;
        const Ref<Collider>& other = lowSide ? e.b : e.a;
        auto live = [&] { return Valid(e.a, e.serialA) && Valid(e.b, e.serialB); };
        if (!live()) return;
        // A copy of the component list, since a handler may add or remove components on the object
        // while the loop runs.
        std::vector<Ref<Component>> receivers;
        for (auto& c : self->Owner().Components())
            receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            // Checked before each receiver, because the previous handler may have disabled or
            // destroyed one side.
            if (!live()) return;
            Component* c = r.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            if (e.enter) {
                c->OnTriggerEnter(*other);
            } else {
                c->OnTriggerExit(*other);
            }
        }
    }

    void UpdateTriggers() {
        std::vector<Contact> now = FindContacts();
        std::vector<Event> events;
        auto add = [&](const Contact& c, bool enter) {
            events.push_back({Ref<Collider>(c.a), Ref<Collider>(c.b), c.serialA, c.serialB, enter});
        };
        // Walks both sorted lists at once: old (1,2), (3,4) against new (3,4), (5,6) gives an exit
        // for (1,2), nothing for (3,4) and an enter for (5,6).
        size_t i = 0, j = 0;
        while (i < contacts.size() || j < now.size()) {
            if (j == now.size() || (i < contacts.size() && ByKey(contacts[i], now[j]))) {
                add(contacts[i++], false);
            } else if (i == contacts.size() || ByKey(now[j], contacts[i])) {
                add(now[j++], true);
            } else {
                ++i;
                ++j;
            }
        }
        // Stored before the handlers run, so that a collider they unregister is dropped from the
        // current list and doesn't come back with a later assignment.
        contacts = std::move(now);
        for (const Event& e : events) {
            DeliverSide(e, true);
            DeliverSide(e, false);
        }
    }

    // --- queries -----------------------------------------------------------------------------

    btTransform ColliderTransform(const ColliderState& s) const {
        // Needs an attached collider; a pending one has neither an object nor a body. The queries
        // sync beforehand for that reason.
        if (s.object) return s.object->getWorldTransform();
        return s.body->body->getWorldTransform() * s.local;
    }

    bool ContainsPoint(const ColliderState& s, const btVector3& world) const {
        // The point loses translation and rotation but not scale, so the scale is passed along.
        btVector3 local = ColliderTransform(s).invXform(world);
        return s.collider->ContainsLocal(FromBt(local), s.scale);
    }

    static bool PassesFilter(const ColliderState& s, uint32_t mask, bool triggers) {
        return (mask & Bit(s.collider->Layer())) && (triggers || !s.trigger);
    }

    struct RayCollector : btCollisionWorld::RayResultCallback {
        const Impl& impl;
        btVector3 origin;
        uint32_t mask;
        bool triggers;
        const ColliderState* best = nullptr;
        btVector3 normal{0, 0, 0};
        RayCollector(const Impl& i, const btVector3& o, uint32_t m, bool t)
            : impl(i), origin(o), mask(m), triggers(t) {
            m_collisionFilterGroup = kGroupQuery;
            m_collisionFilterMask = kAllGroups;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!RayResultCallback::needsCollision(proxy)) return false;
            auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (obj->getUserIndex() != kProxyCollider) return true;
            return PassesFilter(*static_cast<const ColliderState*>(obj->getUserPointer()), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const ColliderState* s = Find(r);
            // A collider around the origin is ignored, so a ray can start inside a solid.
            // Returning the unchanged fraction leaves the ray at its length and lets things behind
            // it answer.
            if (!s || !PassesFilter(*s, mask, triggers) || impl.ContainsPoint(*s, origin))
                return m_closestHitFraction;
            // At equal distance the lower id wins, so the answer doesn't depend on the order in
            // which Bullet visits objects.
            if (best && (r.m_hitFraction > m_closestHitFraction ||
                         (r.m_hitFraction == m_closestHitFraction && s->id > best->id)))
                return m_closestHitFraction;
            best = s;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return m_closestHitFraction;
        }
        static const ColliderState* Find(const btCollisionWorld::LocalRayResult& r) {
            const btCollisionObject* o = r.m_collisionObject;
            if (o->getUserIndex() == kProxyCollider)
                return static_cast<const ColliderState*>(o->getUserPointer());
            // The compound carries no user pointer, so a non-null value means that the body uses a
            // single shape directly.
            if (auto* direct = static_cast<const ColliderState*>(o->getCollisionShape()->getUserPointer()))
                return direct;
            // A compound child reports its index as the triangle index.
            auto* b = static_cast<const BodyState*>(o->getUserPointer());
            int i = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            // The index fits parts only because RefreshBody adds the children in that order. A
            // missing index counts as no hit.
            if (i < 0 || i >= static_cast<int>(b->parts.size())) return nullptr;
            return b->parts[static_cast<size_t>(i)];
        }
    };

    // Collects colliders touching a query object that is never added to the world. Bodies pass the
    // first filter whole and their parts are judged one by one.
    struct OverlapCollector : btCollisionWorld::ContactResultCallback {
        const Impl& impl;
        const btCollisionObject* query;
        uint32_t mask;
        bool triggers;
        std::vector<ColliderState*> found;
        OverlapCollector(const Impl& i, const btCollisionObject* q, uint32_t m, bool t)
            : impl(i), query(q), mask(m), triggers(t) {
            m_collisionFilterGroup = kGroupQuery;
            m_collisionFilterMask = kAllGroups;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ContactResultCallback::needsCollision(proxy)) return false;
            auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (obj->getUserIndex() != kProxyCollider) return true;
            return PassesFilter(*static_cast<const ColliderState*>(obj->getUserPointer()), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            ColliderState* s = impl.Resolve(w0->getCollisionObject() == query ? w1 : w0);
            if (s && PassesFilter(*s, mask, triggers)) found.push_back(s);
            return 0;
        }
    };
};

// --- PhysicsWorld -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) : impl_(std::make_unique<Impl>()) {}

// Objects leave the world before their states are freed, and components that outlive it lose their
// pointers to it.
PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    for (auto& [id, s] : m.colliders) {
        if (s->object) m.world.removeCollisionObject(s->object.get());
        s->collider->rt_.Clear();
    }
    for (auto& [id, b] : m.bodies) {
        m.RemoveBody(*b);
        b->rb->rt_.Clear();
    }
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Goes over the bodies itself, as Bullet passes new gravity to active ones only. Sleeping
    // bodies get the value but are not woken.
    for (auto& [id, b] : impl_->bodies) {
        if (b->body && b->rb->useGravity_) b->body->setGravity(ToBt(gravity));
    }
}

// Applies to both directions. Out-of-range layers act on layer 0, so (40, 3) changes the pair 0
// and 3.
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    a = ClampLayer(a);
    b = ClampLayer(b);
    if (collide) {
        impl_->layerRows[a] |= Bit(b);
        impl_->layerRows[b] |= Bit(a);
    } else {
        impl_->layerRows[a] &= ~Bit(b);
        impl_->layerRows[b] &= ~Bit(a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return impl_->LayersCollide(a, b);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(true);
}

size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::ColliderCount() const {
    return impl_->colliders.size();
}
size_t PhysicsWorld::ContactCount() const {
    return impl_->contacts.size();
}

void PhysicsWorld::OnPhysicsStep(double dt) {
    Impl& m = *impl_;
    m.Sync(false);
    // With zero substeps Bullet advances once by exactly dt, keeping no leftover time and
    // interpolating no poses.
    m.world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
    m.WriteBack();
    // Triggers move after WriteBack, so they are tested where their bodies ended up.
    m.SyncStandalone(true);
    m.UpdateTriggers();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool hitTriggers) {
    // Reset first, so a miss never leaves an earlier result in hit.
    hit = RaycastHit();
    Vec3 dir = math::Normalize(direction);
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (dir == Vec3(0.0f) || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, kMaxRayLength);
    impl_->Sync(true);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * length);
    Impl::RayCollector cb(*impl_, from, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.best) return false;
    hit.collider = cb.best->collider;
    // Bullet reports a fraction of the clipped ray: 0.2 on a length of 3.5 is a distance of 0.7.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = math::Normalize(FromBt(cb.normal));
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    // Refuses negative and NaN radii. A radius of 0 is allowed and raised to 0.0001, nearly a
    // point test.
    if (!(radius >= 0)) return out;
    impl_->Sync(true);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    Impl::OverlapCollector cb(*impl_, &query, layerMask, includeTriggers);
    impl_->world.contactTest(&query, cb);
    // Removes colliders reported at several points and gives the result a fixed order by id.
    std::sort(cb.found.begin(), cb.found.end(), ById);
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    out.reserve(cb.found.size());
    for (ColliderState* s : cb.found)
        out.push_back(s->collider);
    return out;
}

// --- membership, called by the components ----------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.rt_.state) return;
    Impl& m = *impl_;
    auto s = std::make_unique<ColliderState>();
    s->collider = &c;
    s->id = c.Id();
    c.rt_.world = this;
    c.rt_.state = s.get();
    c.rt_.serial = m.nextSerial++;
    // The raw pointer remains good after the move below, which hands over ownership and not the
    // state itself.
    m.pendingColliders.push_back(s.get());
    m.colliders[s->id] = std::move(s);
}

void PhysicsWorld::Unregister(Collider& c) {
    ColliderState* s = c.rt_.state;
    if (!s) return;
    Impl& m = *impl_;
    // Contacts, Bullet objects and the queue all let go of the state before the last line frees
    // it.
    m.DropContacts(s->id);
    m.Detach(*s);
    std::erase(m.pendingColliders, s);
    c.rt_.Clear();
    m.colliders.erase(s->id);
}

void PhysicsWorld::Rebuild(Collider& c) {
    ColliderState* s = c.rt_.state;
    // A pending collider will read its current settings when attached anyway. Contacts and serial
    // are kept, so a trigger rebuilt in place causes no exit and enter.
    if (!s || s->pending) return;
    impl_->Detach(*s);
    impl_->MarkPending(*s);
}

void PhysicsWorld::Register(RigidBody& rb) {
    if (rb.rt_.state) return;
    Impl& m = *impl_;
    auto b = std::make_unique<BodyState>();
    b->rb = &rb;
    b->id = rb.InstanceId();
    rb.rt_.world = this;
    rb.rt_.state = b.get();
    m.pendingBodies.push_back(b.get());
    m.bodies[b->id] = std::move(b);
    // Colliders below it now move with it.
    for (auto& [id, s] : m.colliders) {
        // Pending colliders are skipped because they look for their body when attached. The others
        // may belong to an outer body or stand alone, and now find the nearest one.
        if (!s->pending && Impl::InSubtree(s->collider->Owner(), rb.Owner())) {
            m.Detach(*s);
            m.MarkPending(*s);
        }
    }
}

void PhysicsWorld::Unregister(RigidBody& rb) {
    BodyState* b = rb.rt_.state;
    if (!b) return;
    Impl& m = *impl_;
    // Its colliders become static or join another body.
    m.RemoveBody(*b);
    while (b->compound.getNumChildShapes() > 0)
        b->compound.removeChildShapeByIndex(0);
    // Emptying the list and clearing each body pointer before Detach keeps it from refreshing the
    // body that is about to be freed.
    b->parts.clear();
    for (auto& [id, s] : m.colliders) {
        if (s->body == b) {
            s->body = nullptr;
            m.Detach(*s);
            m.MarkPending(*s);
        }
    }
    std::erase(m.pendingBodies, b);
    rb.rt_.Clear();
    // A body registered again later starts from rest unless new velocities are set.
    rb.velocity_ = Vec3(0.0f);
    rb.angularVelocity_ = Vec3(0.0f);
    m.bodies.erase(b->id);
}

void PhysicsWorld::ApplySettings(RigidBody& rb) {
    if (BodyState* b = rb.rt_.state) impl_->ApplyMaterial(*b);
}

void PhysicsWorld::ApplyKinematic(RigidBody& rb) {
    BodyState* b = rb.rt_.state;
    // A body not yet created needs nothing, since Flush reads the flag itself.
    if (!b || !b->body) return;
    Impl& m = *impl_;
    btRigidBody& body = *b->body;
    const bool wasIn = b->inWorld;
    // Bullet takes a body's group and mask when it is added, so it has to leave and re-enter for
    // the new kind to count.
    m.RemoveBody(*b);
    if (rb.kinematic_) {
        // Keep what it was doing, as a dynamic body would report it.
        rb.velocity_ = FromBt(body.getLinearVelocity());
        rb.angularVelocity_ = FromBt(body.getAngularVelocity());
    } else {
        body.setLinearVelocity(ToBt(rb.velocity_));
        body.setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    // Start and end pose are made equal, so the switch itself doesn't look like motion.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    m.SetMass(*b);
    if (wasIn) m.AddBody(*b);
}

void PhysicsWorld::ApplyMass(RigidBody& rb) {
    BodyState* b = rb.rt_.state;
    if (b && b->body) impl_->SetMass(*b);
}

void PhysicsWorld::SetBodyVelocity(RigidBody& rb) {
    BodyState* b = rb.rt_.state;
    // The values stay in the component, from where CreateBody or a later switch to dynamic picks
    // them up.
    if (!b || !b->body || rb.kinematic_) return;
    b->body->setLinearVelocity(ToBt(rb.velocity_));
    b->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    if (b->inWorld) b->body->activate(true);
}

void PhysicsWorld::WakeUp(RigidBody& rb) {
    BodyState* b = rb.rt_.state;
    if (b && b->body && b->inWorld && !rb.kinematic_) b->body->activate(true);
}

void PhysicsWorld::MarkTeleport(RigidBody& rb) {
    // Used up by the next sync, which a ray or overlap query can trigger as well as a step.
    if (BodyState* b = rb.rt_.state) b->teleport = true;
}

Vec3 PhysicsWorld::BodyVelocity(const RigidBody& rb, bool angular) const {
    BodyState* b = rb.rt_.state;
    // Bullet holds the true velocity of a dynamic body once it exists; before that, or while
    // kinematic, the component's fields do.
    if (!b || !b->body || rb.kinematic_) return angular ? rb.angularVelocity_ : rb.velocity_;
    return FromBt(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

bool PhysicsWorld::BodySleeping(const RigidBody& rb) const {
    BodyState* b = rb.rt_.state;
    // Queued, kinematic and removed bodies all count as not sleeping.
    return b && b->body && b->inWorld && !rb.kinematic_ && !b->body->isActive();
}

RigidBody* PhysicsWorld::AttachedBody(const Collider& c) const {
    ColliderState* s = c.rt_.state;
    // Null while the collider is pending, as the link is made again only when it is attached.
    return s && s->body ? s->body->rb : nullptr;
}

} // namespace engine
