/*
 * Builds a boxed table and rigid-body dice in a scene, throws the dice and reads which face is up.
 * A die is one object with a unit box and a body, plus six child trigger plates whose tags hold
 * the face numbers; reading casts a ray up from the body's centre and parses the tag of the plate
 * it meets. The functions keep no state between calls: it all sits in the scene's objects and in
 * the layer settings of the physics world. A reading is final only once the die has come to rest.
 */
#include "engine/physics/DiceKit.h"

#include <charconv>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"

namespace engine {

namespace {

struct Face {
    int value;
    Vec3 normal;
};
// The normals are unit vectors along an axis, and the plate size worked out in BuildDie depends on
// that.
constexpr Face kFaces[6] = {
    {1, {1, 0, 0}}, {6, {-1, 0, 0}}, {4, {0, 1, 0}}, {3, {0, -1, 0}}, {5, {0, 0, 1}}, {2, {0, 0, -1}},
};
constexpr float kMarkerDepth = 0.35f; // centre of the plate from the die's centre
constexpr float kMarkerThickness = 0.1f;
constexpr float kMarkerWidth = 0.58f; // stays clear of the neighbouring plates

void AddStaticBox(SceneObject& parent, const std::string& name, const Vec3& localPos, const Vec3& size,
                  const DiceMaterial& m) {
    SceneObject* o = parent.CreateChild(name);
    o->SetLayer(parent.Layer());
    o->transform().SetLocalPosition(localPos);
    auto* box = o->AddComponent<BoxCollider>(size);
    box->SetFriction(m.tableFriction);
    box->SetRestitution(m.tableRestitution);
}

} // namespace

SceneObject* DiceKit::BuildTable(Scene& scene, const DiceTableOptions& options) {
    SceneObject* table = scene.CreateObject("DiceTable");
    table->SetLayer(options.layer);
    table->transform().SetPosition(options.centre);
    const float w = options.halfWidth;
    const float h = options.wallHeight;
    // The extra 2 covers the walls' thickness: with w = 5 the span is 12, so the floor reaches x =
    // 6, the outer face of a wall that starts at 5, and the corners stay closed.
    const float span = 2 * w + 2;
    // A box floor, not a plane: box against box gets a full face of contact points every step, while
    // box against plane gathers them one per step and lets a toppling die sink into the table.
    AddStaticBox(*table, "Floor", {0, -0.5f, 0}, {span, 1, span}, options.material);
    if (options.walls) {
        AddStaticBox(*table, "WallXP", {w + 0.5f, h * 0.5f, 0}, {1, h, span}, options.material);
        AddStaticBox(*table, "WallXN", {-w - 0.5f, h * 0.5f, 0}, {1, h, span}, options.material);
        AddStaticBox(*table, "WallZP", {0, h * 0.5f, w + 0.5f}, {span, h, 1}, options.material);
        AddStaticBox(*table, "WallZN", {0, h * 0.5f, -w - 0.5f}, {span, h, 1}, options.material);
    }
    return table;
}

RigidBody* DiceKit::BuildDie(Scene& scene, const DieOptions& options) {
    if (options.isolateMarkerLayer) {
        PhysicsWorld& world = scene.GetEngine().System<PhysicsWorld>();
        // This clears the marker layer's whole row in the world's layer table and is not undone,
        // so it affects other objects on that layer too. The trigger pass skips triggers whose row
        // is empty.
        for (int l = 0; l < 32; ++l)
            world.SetLayersCollide(options.markerLayer, l, false);
    }
    SceneObject* die = scene.CreateObject(options.name);
    die->SetLayer(options.bodyLayer);
    const DiceMaterial& m = options.material;
    // The box is centred on the body's own object and the markers are triggers, so the body has a
    // single solid shape at its origin. Continuous collision depends on that.
    die->AddComponent<BoxCollider>(Vec3(1.0f));
    auto* body = die->AddComponent<RigidBody>();
    body->SetMass(1.0f);
    body->SetFriction(m.dieFriction);
    body->SetRestitution(m.dieRestitution);
    body->SetDamping(m.linearDamping, m.angularDamping);
    // At 60 units a second a die moves 1.2 units per step, more than its size.
    body->SetContinuousCollision(0.25f, 0.4f);
    for (const Face& f : kFaces) {
        SceneObject* marker = die->CreateChild("Face" + std::to_string(f.value));
        marker->SetTag(std::to_string(f.value));
        marker->SetLayer(options.markerLayer);
        marker->transform().SetLocalPosition(f.normal * kMarkerDepth);
        // Thins the plate along its normal only: for (0, -1, 0) the y size is 0.58 + 1 * (0.1 -
        // 0.58) = 0.1, while x and z stay 0.58.
        Vec3 size = Vec3(kMarkerWidth) + glm::abs(f.normal) * (kMarkerThickness - kMarkerWidth);
        marker->AddComponent<BoxCollider>(size)->SetTrigger(true);
    }
    return body;
}

void DiceKit::Throw(RigidBody& die, const DieThrow& t) {
    if (!die.Owner().ActiveSelf()) die.Owner().SetActive(true);
    die.SetPosition(t.position);
    die.SetRotation(math::Euler(t.eulerDegrees));
    die.SetVelocity(t.velocity);
    die.SetAngularVelocity(t.angularVelocity);
    die.WakeUp();
}

DieThrow DiceKit::RandomThrow(Random& rng, const Vec3& position) {
    // Euler angles that put each face on top, before the turn about Y.
    static constexpr float kTop[6][2] = {{0, 0}, {180, 0}, {90, 0}, {270, 0}, {0, 90}, {0, 270}};
    DieThrow t;
    t.position = position;
    // Relies on the integer Range leaving out its upper bound, since kTop has six rows, 0 to 5.
    const int top = rng.Range(0, 6);
    const int turn = rng.Range(0, 4);
    t.eulerDegrees = {kTop[top][0], 90.0f * static_cast<float>(turn), kTop[top][1]};
    // A uniform axis: uniform height on the sphere and a uniform angle around it.
    const float h = rng.Range(-1.0f, 1.0f);
    const float a = rng.Range(0.0f, 2.0f * math::kPi);
    const float s = rng.Range(kSpinMin, kSpinMax);
    // Keeps the axis at unit length, so the spin is exactly s: h = 0.6 gives r = 0.8. The max
    // stops rounding from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - h * h));
    t.angularVelocity = Vec3(r * std::cos(a), h, r * std::sin(a)) * s;
    return t;
}

int DiceKit::ReadFace(const RigidBody& die, uint32_t markerMask) {
    Scene* scene = die.Owner().GetScene();
    if (!scene) return 0;
    RaycastHit hit;
    if (!scene->GetEngine().System<PhysicsWorld>().Raycast(die.Position(), math::Up(), kRayLength, markerMask,
                                                           hit))
        return 0;
    const std::string& tag = hit.collider->Owner().Tag();
    int value = 0;
    auto [end, err] = std::from_chars(tag.data(), tag.data() + tag.size(), value);
    // The whole tag must be a number: "4" gives 4, while "4a" or an empty tag gives 0, the same
    // answer as a miss.
    return err == std::errc() && end == tag.data() + tag.size() ? value : 0;
}

// Both tests are strict, so a limit of 0 is never met. A die that is momentarily still also
// passes.
bool DiceKit::IsResting(const RigidBody& die, float speed) {
    return math::Magnitude(die.Velocity()) < speed && math::Magnitude(die.AngularVelocity()) < speed;
}

} // namespace engine
