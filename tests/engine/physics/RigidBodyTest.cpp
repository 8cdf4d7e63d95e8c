// Bodies and transforms: kinematic bodies follow code, dynamic ones fall and write back, writes go
// through at once, bodies leave and re-enter the world with their object, and runs repeat exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/core/Templates.h"
#include "engine/physics/DiceKit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace physicstest;

namespace {

class PhysicsBodies : public ::testing::Test {
protected:
    void SetUp() override { h.Launch(); }
    Scene& S() { return h.GetScene(); }
    PhysicsWorld& World() { return h.GetEngine().System<PhysicsWorld>(); }
    // The plane gets no rigid body, so it is static and stays at y = 0 whatever lands on it.
    SceneObject* Floor() {
        SceneObject* f = Place(S(), "floor", {0, 0, 0});
        f->AddComponent<PlaneCollider>();
        return f;
    }
    // The body is left dynamic with gravity on. Tests that want it to float must switch gravity
    // off before they step.
    SceneObject* Ball(const Vec3& pos, float r = 0.5f) {
        SceneObject* o = Place(S(), "ball", pos);
        o->AddComponent<RigidBody>();
        Sphere(*o, r, false);
        return o;
    }

    Harness h;
};

TEST_F(PhysicsBodies, DynamicBodyFallsUnderGravityAndWritesBackToItsTransform) {
    Floor();
    SceneObject* ball = Ball({0, 10, 0});
    SceneObject* child = ball->CreateChild("marker");
    child->transform().SetLocalPosition({0, 1, 0});
    auto* rb = ball->GetComponent<RigidBody>();
    // A step is 0.02 s. The formula gives 1.23 for half a second, while adding gravity to the
    // velocity before each move gives 9.81 * 0.0004 * 325 = 1.28. The tolerance of 0.15 covers
    // that difference.
    h.StepPhysicsOnly(25); // 0.5 s
    const float fallen = 10.0f - ball->transform().Position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.5f, 0.1f);
    // The simulation writes to the ball alone. The child has to follow through the hierarchy and
    // stay 1 above it.
    EXPECT_NEAR(child->transform().Position().y, ball->transform().Position().y + 1, 1e-4f);
    // Three more seconds are plenty: a free fall of 9.5 takes about 1.4 s, and the rest lets the
    // ball settle at its radius, 0.5.
    h.StepPhysicsOnly(150);
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f) << "rests on the floor";
}

TEST_F(PhysicsBodies, GravityIsConfigurableAndCanBeSwitchedOffPerBody) {
    EXPECT_EQ(World().Gravity(), Vec3(0, -9.81f, 0));
    SceneObject* floating = Ball({0, 10, 0});
    floating->GetComponent<RigidBody>()->SetUseGravity(false);
    SceneObject* falling = Ball({5, 10, 0});
    // Gravity changes after the bodies entered the world and must reach them too. The new vector
    // replaces the old one, so over one second the falling ball drifts about 2.5 along z and keeps
    // its height of 10.
    World().SetGravity({0, 0, 5});
    h.StepPhysicsOnly(50);
    // The comparison is exact on purpose: without gravity or contacts a resting body must not
    // drift at all.
    EXPECT_EQ(floating->transform().Position(), Vec3(0, 10, 0));
    EXPECT_NEAR(falling->transform().Position().z, 0.5f * 5.0f, 0.1f);
    EXPECT_NEAR(falling->transform().Position().y, 10.0f, 1e-4f);
}

TEST_F(PhysicsBodies, KinematicBodyFollowsCodeMovesAndPushesDynamicBodies) {
    Floor();
    SceneObject* pusher = Place(S(), "pusher", {-3, 1, 0});
    Kinematic(*pusher);
    Box(*pusher, {0.5f, 2, 4}, false);
    SceneObject* ball = Ball({0, 0.5f, 0});
    // The ball gets a few steps to come to rest before the push, so its later movement comes from
    // the pusher.
    h.StepPhysicsOnly(10);
    for (int i = 0; i < 100; ++i) {
        // One small move per step, 0.05 or 2.5 units a second, brings the front face up against
        // the ball gradually. A hundred moves carry the pusher from x = -3 to x = 2, where its
        // face is at 2.25.
        pusher->transform().Translate({0.05f, 0, 0}, Space::World);
        h.StepPhysicsOnly(1);
    }
    EXPECT_NEAR(pusher->transform().Position().x, 2.0f, 1e-4f) << "kinematic bodies are never written back";
    RaycastHit hit;
    // The ray runs along z at the pusher's final x. It would miss or strike something else if the
    // collider had lagged behind the transform.
    ASSERT_TRUE(World().Raycast({2, 1, 5}, {0, 0, -1}, 10, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(&hit.collider->Owner(), pusher) << "its collider is where the code put it";
    EXPECT_GT(ball->transform().Position().x, 2.2f) << "the ball was pushed ahead of it";
}

// Body and transform share one pose. The test writes rotation through the body and then the
// transform, and position the other way round, and reads each from the opposite side before a step
// has run.
TEST_F(PhysicsBodies, WritesThroughBodyAndTransformGoThroughAtOnceLastWins) {
    SceneObject* o = Ball({0, 5, 0});
    auto* rb = o->GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    rb->SetRotation(math::Identity());
    o->transform().SetRotation(math::Euler(0, 180, 0));
    EXPECT_EQ(rb->Rotation(), math::Euler(0, 180, 0));
    o->transform().SetPosition({1, 2, 3});
    rb->SetPosition({4, 5, 6});
    EXPECT_EQ(o->transform().Position(), Vec3(4, 5, 6));
    // Steps must not bring back one of the overwritten values. Gravity is off and no velocity was
    // set, so the pose has to stay where the last write left it.
    h.StepPhysicsOnly(3);
    EXPECT_EQ(o->transform().Position(), Vec3(4, 5, 6));
    EXPECT_LT(math::Angle(o->transform().Rotation(), math::Euler(0, 180, 0)), 1e-3f);
}

TEST_F(PhysicsBodies, TeleportedDynamicBodyKeepsItsVelocity) {
    SceneObject* o = Ball({0, 5, 0});
    auto* rb = o->GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({2, 0, 0});
    h.StepPhysicsOnly(5);
    o->transform().SetPosition({100, 0, 0});
    h.StepPhysicsOnly(5);
    // Five steps at 2 units a second add 0.2 to the new position. The jump to x = 100 is a
    // placement and must not be turned into speed.
    EXPECT_NEAR(o->transform().Position().x, 100.2f, 1e-3f);
    EXPECT_EQ(rb->Velocity(), Vec3(2, 0, 0));
}

TEST_F(PhysicsBodies, DeactivatedBodyLeavesTheWorldAndComesBackAtItsTransform) {
    Floor();
    SceneObject* ball = Ball({0, 20, 0});
    auto* rb = ball->GetComponent<RigidBody>();
    h.StepPhysicsOnly(20);
    // This guards the later check: after 0.4 s the ball falls at about 3.9, so there is a real
    // velocity for the hide to drop.
    ASSERT_LT(rb->Velocity().y, -3.0f);
    ball->SetActive(false);
    EXPECT_FALSE(rb->InWorld());
    h.StepPhysicsOnly(20);
    RaycastHit hit;
    // The floor is on layer 0 as well, so this ray may well hit something. The condition fails
    // just when the hit is the ball, and the short circuit avoids reading a null collider after a
    // miss.
    EXPECT_FALSE(World().Raycast({0, 30, 0}, {0, -1, 0}, 100, Physics::LayerBit(0), hit) &&
                 &hit.collider->Owner() == ball);
    // The transform is moved while the body is out of the world. The body must re-enter here and
    // not at the height where it was hidden.
    ball->transform().SetPosition({0, 3, 0});
    ball->SetActive(true);
    EXPECT_EQ(rb->Velocity(), Vec3(0.0f)) << "no velocity carried across the hide";
    h.StepPhysicsOnly(1);
    // One step from rest drops 9.81 * 0.02 * 0.02, about 0.004. A velocity kept from before the
    // hide would add some 0.08, far beyond the tolerance.
    EXPECT_NEAR(ball->transform().Position().y, 3.0f - 9.81f * 0.02f * 0.02f, 1e-3f);
}

TEST_F(PhysicsBodies, VelocitySetWhileOutOfTheWorldApplies) {
    SceneObject* ball = Ball({0, 0, 0});
    auto* rb = ball->GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    ball->SetActive(false);
    // Hiding clears the old velocity, but one written after the hide must be kept until the body
    // returns. It then covers 3 units in one second.
    rb->SetVelocity({0, 0, 3});
    ball->SetActive(true);
    h.StepPhysicsOnly(50);
    EXPECT_NEAR(ball->transform().Position().z, 3.0f, 1e-3f);
}

TEST_F(PhysicsBodies, KinematicSwitchKeepsThePoseAndMassChangesWeight) {
    Floor();
    SceneObject* unit = Place(S(), "unit", {0, 1, 0});
    auto* rb = Kinematic(*unit);
    unit->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    // Turning about x and z is locked, so the capsule cannot fall over once it becomes dynamic. It
    // can still turn about y.
    rb->SetFreezeRotation(true, false, true);
    h.StepPhysicsOnly(10);
    EXPECT_EQ(unit->transform().Position(), Vec3(0, 1, 0)) << "kinematic bodies ignore gravity";
    rb->SetKinematic(false);
    rb->SetMass(20);
    rb->SetVelocity({4, 0, 0});
    h.StepPhysicsOnly(10);
    // At 4 units a second the unit could cover 0.8 in ten steps. The bound of 0.3 leaves room for
    // friction against the floor.
    EXPECT_GT(unit->transform().Position().x, 0.3f);
    // The unit is still moving when it becomes kinematic again. The pose must hold exactly from
    // that moment, with no leftover velocity carrying it on.
    rb->SetKinematic(true);
    const Vec3 held = unit->transform().Position();
    h.StepPhysicsOnly(10);
    EXPECT_EQ(unit->transform().Position(), held);
}

TEST_F(PhysicsBodies, FrozenTiltKeepsAKnockedUnitUpright) {
    // The free run is the control: it shows that the same knock really topples the box, so the
    // upright result of the frozen run means something. Each run has its own harness and starts
    // from the same state.
    for (bool freeze : {false, true}) {
        Harness run;
        run.Launch();
        Place(run.GetScene(), "floor", {0, 0, 0})->AddComponent<PlaneCollider>();
        SceneObject* unit = Place(run.GetScene(), "unit", {0, 1, 0});
        auto* rb = unit->AddComponent<RigidBody>();
        rb->SetFreezeRotation(freeze, false, freeze);
        rb->SetFriction(1.0f);
        Box(*unit, {0.4f, 2, 0.4f}, false);
        run.StepPhysicsOnly(5);
        rb->SetVelocity({6, 0, 0}); // friction at its feet tips it forward
        run.StepPhysicsOnly(100);
        // The y of the up vector is the cosine of the tilt. Rounding can lift it slightly above 1,
        // where acos returns NaN, so it is capped first.
        const float tilt = std::acos(std::min(1.0f, unit->transform().Up().y)) * math::kRad2Deg;
        if (freeze) {
            EXPECT_LT(tilt, 0.1f);
            EXPECT_NEAR(unit->transform().Position().y, 1.0f, 0.01f);
        } else {
            EXPECT_GT(tilt, 45.0f);
        }
    }
}

TEST_F(PhysicsBodies, LayersThatDoNotCollidePassThrough) {
    World().SetLayersCollide(2, 6, false);
    Place(S(), "floor", {0, 0, 0}, 2)->AddComponent<PlaneCollider>();
    SceneObject* ghost = Ball({0, 2, 0});
    // The layer changes after the collider was added, so the filter must follow the object's
    // current layer. In two seconds the ghost falls far below -5, while the ball on layer 0 stops
    // on the same floor.
    ghost->SetLayer(6);
    SceneObject* solid = Ball({3, 2, 0});
    h.StepPhysicsOnly(100);
    EXPECT_LT(ghost->transform().Position().y, -5.0f);
    EXPECT_NEAR(solid->transform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodies, CollidersOnChildObjectsBelongToTheBody) {
    Floor();
    SceneObject* cart = Place(S(), "cart", {0, 3, 0});
    auto* rb = cart->AddComponent<RigidBody>();
    SceneObject* wheel = cart->CreateChild("wheel");
    wheel->transform().SetLocalPosition({0, -1, 0});
    // The cart has no collider of its own. The sphere is centred 1 below it with a radius of 0.5,
    // so the cart comes to rest at 1.5.
    auto* wheelShape = Sphere(*wheel, 0.5f, false);
    h.StepPhysicsOnly(150);
    EXPECT_EQ(wheelShape->AttachedRigidBody(), rb);
    EXPECT_NEAR(cart->transform().Position().y, 1.5f, 0.05f) << "rests on its child's sphere";
    // Disabling the body leaves the sphere in place and enabled. Just its link to the body goes.
    rb->SetEnabled(false);
    EXPECT_EQ(wheelShape->AttachedRigidBody(), nullptr) << "without the body it is static";
}

TEST_F(PhysicsBodies, TemplatesStayOutOfTheWorldAndClonesEnterIt) {
    SceneObject* tpl = Templates::Create("crate");
    tpl->AddComponent<RigidBody>()->SetMass(3);
    Box(*tpl, Vec3(1.0f), false);
    // The template holds one body and two colliders, one of them on a child. Two clones must
    // therefore bring two bodies and four colliders into the world, and the template itself none.
    Sphere(*tpl->CreateChild("sensor"), 1.0f, true);
    EXPECT_EQ(World().BodyCount(), 0u);
    EXPECT_EQ(World().ColliderCount(), 0u);
    SceneObject* a = S().Instantiate(*tpl);
    SceneObject* b = S().Instantiate(*tpl);
    // The clones are moved apart so that their boxes do not overlap. Pushing each other away would
    // spoil the comparison of their heights after the fall.
    b->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(World().BodyCount(), 2u);
    EXPECT_EQ(World().ColliderCount(), 4u);
    EXPECT_FALSE(tpl->GetComponent<RigidBody>()->InWorld());
    EXPECT_EQ(b->GetComponent<RigidBody>()->Mass(), 3.0f);
    h.StepPhysicsOnly(10);
    EXPECT_LT(a->transform().Position().y, -0.1f);
    EXPECT_NEAR(a->transform().Position().y, b->transform().Position().y, 1e-5f);
    // The counts are read straight after this call, so a destroyed object must take its body and
    // both colliders out of the world without waiting for a step.
    a->Destroy();
    EXPECT_EQ(World().BodyCount(), 1u);
    EXPECT_EQ(World().ColliderCount(), 2u);
    Templates::ClearBuilt();
}

// Everything the simulation does must come out the same for the same inputs.
uint64_t RunScenario() {
    Harness h;
    h.Launch();
    // The fixed seed gives both runs the same throws. Anything else that differs between them must
    // come from the simulation.
    Random rng(77);
    Scene& s = h.GetScene();
    DiceKit::BuildTable(s);
    std::vector<RigidBody*> dice;
    for (int i = 0; i < 4; ++i)
        dice.push_back(DiceKit::BuildDie(s));
    // The six capsules stand in a row from x = -4 to x = 4 at z = 3. The dice are thrown from z =
    // 0, where the row will pass.
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 6; ++i) {
        SceneObject* m = Place(s, "mover", {-4.0f + 1.6f * static_cast<float>(i), 1, 3});
        Kinematic(*m);
        m->AddComponent<CapsuleCollider>(0.4f, 2.0f);
        movers.push_back(m);
    }
    for (size_t i = 0; i < dice.size(); ++i) {
        DiceKit::Throw(*dice[i], DiceKit::RandomThrow(rng, {-3.0f + 2.0f * static_cast<float>(i), 4, 0}));
    }
    uint64_t hash = 1469598103934665603ull;
    // Mixes raw bytes in the manner of FNV-1a, xor and then multiply, so both values and their
    // order count. There is no tolerance: a float that differs in its last bit gives another hash.
    auto mix = [&](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t k = 0; k < n; ++k)
            hash = (hash ^ b[k]) * 1099511628211ull;
    };
    for (int step = 0; step < 120; ++step) {
        // The movers travel 6 units over 120 steps, from z = 3 to z = -3.
        for (SceneObject* m : movers)
            m->transform().Translate({0, 0, -0.05f}, Space::World);
        h.StepPhysicsOnly(1);
        // Poses go into the hash after each step and not just at the end, so two runs that part
        // and later settle alike still count as different.
        for (RigidBody* d : dice) {
            Vec3 p = d->Position();
            Quat q = d->Rotation();
            mix(&p, sizeof p);
            mix(&q, sizeof q);
        }
    }
    return hash;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalPoses) {
    // Both runs happen in one process, so state left behind by the first would show up in the
    // second. The hashes are compared with each other and not with a stored number, which keeps
    // the test independent of the platform.
    EXPECT_EQ(RunScenario(), RunScenario());
}

} // namespace
