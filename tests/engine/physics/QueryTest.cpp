// Ray casts and overlap spheres: triggers, the collider around the origin, layer masks, every kind
// of object reachable, shape-accurate overlap and its order.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace physicstest;

namespace {

// gtest builds a new fixture object for each test, so every test launches its own harness and an
// edited layer matrix or a leftover object stays inside one test.
class PhysicsQueries : public ::testing::Test {
protected:
    void SetUp() override { h.Launch(); }
    Scene& S() { return h.GetScene(); }
    PhysicsWorld& World() { return h.GetEngine().System<PhysicsWorld>(); }
    // Order and duplicates are kept, so comparing the result with a list checks the order of the
    // query as well as its content.
    std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->Owner().Name());
        return out;
    }

    Harness h;
};

TEST_F(PhysicsQueries, RayHitsTriggerMarkersUnlessAskedNotTo) {
    SceneObject* marker = Place(S(), "marker", {0, 2, 0}, 8);
    // The marker is 0.1 thick and centred at y = 2, so its underside is at 2 - 0.05 = 1.95. That
    // is the distance and the hit height expected below, and the normal faces down, back towards
    // the origin of the ray.
    Box(*marker, {1, 0.1f, 1}, true);
    SceneObject* roof = Place(S(), "roof", {0, 4, 0}, 8);
    Box(*roof, {4, 1, 4}, false);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, 1, 0}, 10, Physics::LayerBit(8), hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "marker");
    EXPECT_NEAR(hit.distance, 1.95f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 1.95f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
    // The last argument leaves triggers out, so the same ray passes the marker and reaches the
    // solid roof behind it.
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {0, 1, 0}, 10, Physics::LayerBit(8), hit, false));
    EXPECT_EQ(hit.collider->Owner().Name(), "roof");
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 1, 0}, 1.9f, Physics::LayerBit(8), hit)) << "too short";
    // The hit still held the roof from the call before. A miss has to clear it, or a caller that
    // reuses the struct would read an old collider.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(PhysicsQueries, RayIgnoresTheColliderAroundItsOriginAndLooksBeyond) {
    struct Case {
        const char* shape;
        Vec3 origin;
    };
    // Origins are relative to the shape. The second box row starts 0.01 below the top face (half
    // size 0.5), to catch a test that handles just the centre. The plane row starts 3 below the
    // surface, which shows that the space under a plane counts as its inside.
    const Case cases[] = {{"box", {0, 0, 0}},
                          {"box", {0.4f, 0.49f, 0}},
                          {"sphere", {0, 0, 0}},
                          {"capsule", {0, 0.9f, 0}},
                          {"plane", {0, -3, 0}}};
    int row = 0;
    for (const Case& c : cases) {
        const float x = 20.0f * static_cast<float>(row++);
        SceneObject* shell = Place(S(), c.shape, {x, 0, 0});
        std::string shape = c.shape;
        if (shape == "box") Box(*shell, Vec3(1.0f), false);
        if (shape == "sphere") Sphere(*shell, 1.0f, false);
        if (shape == "capsule") shell->AddComponent<CapsuleCollider>(0.3f, 2.0f);
        if (shape == "plane") shell->AddComponent<PlaneCollider>();
        SceneObject* target = Place(S(), "target", {x, 6, 0});
        // The target is a trigger, so this also covers the default of reporting triggers. It sits
        // above each shape, where the upward ray must arrive after leaving the shell.
        Sphere(*target, 0.5f, true);
        RaycastHit hit;
        ASSERT_TRUE(World().Raycast(c.origin + Vec3(x, 0, 0), {0, 1, 0}, 20, PhysicsWorld::kAllLayers, hit))
            << shape;
        EXPECT_EQ(hit.collider->Owner().Name(), "target") << shape;
        // The first row's shell is a box at x = 0, just where the outside check places its own
        // box, so each row has to remove what it built.
        shell->Destroy();
        target->Destroy();
    }
    // From outside the same shapes answer.
    SceneObject* box = Place(S(), "box", {0, 0, 0});
    Box(*box, Vec3(1.0f), false);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({0, -5, 0}, {0, 1, 0}, 20, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "box");
    // The underside of the box is at y = -0.5, which is 4.5 away from the start at y = -5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsQueries, RaysReachEveryKindOfObjectThroughTheLayerMask) {
    // Each object has a layer of its own and stands for one kind: a static plane, a static box, a
    // kinematic body, a dynamic body and a static trigger. No physics step runs before the casts,
    // so queries must find colliders that were just added.
    SceneObject* ground = Place(S(), "ground", {0, 0, 0}, 1);
    ground->AddComponent<PlaneCollider>();
    SceneObject* wall = Place(S(), "wall", {0, 1, -10}, 2);
    Box(*wall, {20, 2, 1}, false);
    SceneObject* unit = Place(S(), "unit", {0, 1, -5}, 3);
    Kinematic(*unit);
    unit->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    SceneObject* crate = Place(S(), "crate", {0, 1, -3}, 4);
    crate->AddComponent<RigidBody>()->SetUseGravity(false);
    Box(*crate, Vec3(1.0f), false);
    SceneObject* zone = Place(S(), "zone", {0, 1, -1}, 5);
    Box(*zone, Vec3(1.0f), true);
    // Layers that do not collide with anything still answer queries.
    for (int l = 0; l < 32; ++l)
        World().SetLayersCollide(5, l, false);

    struct Case {
        uint32_t mask;
        Vec3 from, dir;
        const char* expect;
    };
    // Along the -z ray the objects come in the order zone, crate, unit, wall. The wall alone is
    // found because the mask makes the ray pass the nearer ones instead of stopping at them. With
    // wall and unit both in the mask the nearer unit wins, with all layers the zone does, and a
    // mask of 0 matches nothing.
    const Case cases[] = {
        {Physics::LayerBit(1), {0, 10, 0}, {0, -1, 0}, "ground"},
        {Physics::LayerBit(2), {0, 1, 5}, {0, 0, -1}, "wall"},
        {Physics::LayerBit(3), {0, 1, 5}, {0, 0, -1}, "unit"},
        {Physics::LayerBit(4), {0, 1, 5}, {0, 0, -1}, "crate"},
        {Physics::LayerBit(5), {0, 1, 5}, {0, 0, -1}, "zone"},
        {Physics::LayerBit(2) | Physics::LayerBit(3), {0, 1, 5}, {0, 0, -1}, "unit"},
        {PhysicsWorld::kAllLayers, {0, 1, 5}, {0, 0, -1}, "zone"},
        {0, {0, 1, 5}, {0, 0, -1}, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = World().Raycast(c.from, c.dir, 100, c.mask, hit);
        // A null name marks a row that must miss. It has to be handled before the name comparison
        // below.
        if (!c.expect) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got) << c.expect;
        EXPECT_EQ(hit.collider->Owner().Name(), c.expect);
    }
}

TEST_F(PhysicsQueries, RayNamesTheRightColliderOfABody) {
    SceneObject* unit = Place(S(), "unit", {0, 0, 0});
    Kinematic(*unit);
    Sphere(*unit, 0.5f, false);
    // The child has a collider but no body of its own. The hit must name the child that was
    // struck, not the object that carries the body.
    SceneObject* head = unit->CreateChild("head");
    head->transform().SetLocalPosition({0, 2, 0});
    Box(*head, Vec3(0.6f), false);
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({5, 2, 0}, {-1, 0, 0}, 10, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "head");
    // The head is 0.6 wide, so its near face is at x = 0.3 and the ray from x = 5 travels 4.7.
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
    ASSERT_TRUE(World().Raycast({5, 0, 0}, {-1, 0, 0}, 10, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "unit");
    // No step follows this move. The head now spans y from 2.7 to 3.3, so the old ray at y = 2
    // misses and the one at y = 3 hits, which proves that queries pick up child transforms by
    // themselves.
    head->transform().SetLocalPosition({0, 3, 0});
    EXPECT_FALSE(World().Raycast({5, 2, 0}, {-1, 0, 0}, 10, PhysicsWorld::kAllLayers, hit))
        << "the child moved";
    ASSERT_TRUE(World().Raycast({5, 3, 0}, {-1, 0, 0}, 10, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "head");
}

// A zero direction cannot be normalized and a zero length covers no distance. Both must come back
// as a plain miss, while an infinite length and a direction of length 7 are valid input.
TEST_F(PhysicsQueries, RayWithNoDirectionOrLengthHitsNothing) {
    Box(*Place(S(), "box", {0, 0, 0}), Vec3(1.0f), false);
    RaycastHit hit;
    EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, 0, 0}, 10, PhysicsWorld::kAllLayers, hit));
    EXPECT_FALSE(World().Raycast({0, 5, 0}, {0, -1, 0}, 0, PhysicsWorld::kAllLayers, hit));
    EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -7, 0}, std::numeric_limits<float>::infinity(),
                                PhysicsWorld::kAllLayers, hit))
        << "an endless ray is fine and the direction need not be unit length";
}

TEST_F(PhysicsQueries, OverlapSphereIsShapeAccurateAndOrderedById) {
    // Created in this order; enabled in a different one.
    SceneObject* c = Place(S(), "c", {1.5f, 0, 0});
    // Of the objects near the origin, c, a and b each come within 0.9: 1.5 - 0.6 for the capsule
    // and 1.2 - 0.3 for the two spheres. A radius of 1.0 therefore reaches all three.
    SceneObject* a = Place(S(), "a", {-1.2f, 0, 0});
    SceneObject* b = Place(S(), "b", {0, 0, 1.2f});
    SceneObject* corner = Place(S(), "corner", {1.5f, 1.5f, 1.5f});
    SceneObject* far = Place(S(), "far", {0, 0, 9});
    // While b is inactive its collider gets an id in creation order, but it becomes active after
    // all the others. A result in order of activation would put b last, while the expected lists
    // keep it ahead of the corner.
    b->SetActive(false);
    Kinematic(*c);
    c->AddComponent<CapsuleCollider>(0.6f, 2.0f);
    Sphere(*a, 0.3f, true);
    Sphere(*b, 0.3f, false);
    Box(*corner, Vec3(1.0f), false);
    Sphere(*far, 1.0f, false);
    b->SetActive(true);
    // The box's nearest corner is 1.73 away: its bounding box touches the query's, its shape does not.
    std::vector<Collider*> got = World().OverlapSphere({0, 0, 0}, 1.0f, PhysicsWorld::kAllLayers);
    EXPECT_EQ(Names(got), (std::vector<std::string>{"c", "a", "b"}));
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_LT(got[i - 1]->Id(), got[i]->Id());
    // Leaving triggers out drops a, the one trigger in the scene, and keeps the order of the rest.
    EXPECT_EQ(Names(World().OverlapSphere({0, 0, 0}, 1.0f, PhysicsWorld::kAllLayers, false)),
              (std::vector<std::string>{"c", "b"}));
    // A radius of 1.8 passes the corner distance of 1.73, so the box now belongs to the result.
    // This shows that the first query left it out because of distance and not for some other
    // reason.
    EXPECT_EQ(Names(World().OverlapSphere({0, 0, 0}, 1.8f, PhysicsWorld::kAllLayers)),
              (std::vector<std::string>{"c", "a", "b", "corner"}));
}

TEST_F(PhysicsQueries, OverlapSphereFiltersLayersAndSeesFreshMoves) {
    SceneObject* p = Place(S(), "p", {0, 0, 0}, 4);
    Sphere(*p, 0.5f, false);
    // The surface of q passes through the origin (0.5 away, radius 0.5), so the small query sphere
    // touches both p and q and the mask alone decides which is returned.
    SceneObject* q = Place(S(), "q", {0.5f, 0, 0}, 9);
    Kinematic(*q);
    Sphere(*q, 0.5f, false);
    EXPECT_EQ(Names(World().OverlapSphere({0, 0, 0}, 0.1f, Physics::LayerBit(9))),
              (std::vector<std::string>{"q"}));
    EXPECT_EQ(Names(World().OverlapSphere({0, 0, 0}, 0.1f, Physics::LayerBit(4))),
              (std::vector<std::string>{"p"}));
    q->transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 0.1f, Physics::LayerBit(9)).empty())
        << "moves made by code count before the next step";
    // With q moved away, p is the last collider in reach. Deactivating it must take effect without
    // a step, so even a query over all layers finds nothing.
    p->SetActive(false);
    EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 0.1f, PhysicsWorld::kAllLayers).empty());
}

TEST_F(PhysicsQueries, StaticFunctionsUseTheCurrentEngine) {
    // The ground is 1 thick and centred at y = -0.5, which puts its top at y = 0, where the ray is
    // expected to land.
    Box(*Place(S(), "ground", {0, -0.5f, 0}, 1), {10, 1, 10}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::LayerBit(1), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f, Physics::kAllLayers).size(), 1u);
    // Comparing addresses proves that the static access leads to this engine's own world and not
    // to a second one with the same content.
    EXPECT_EQ(&Physics::World(), &World());
}

} // namespace
