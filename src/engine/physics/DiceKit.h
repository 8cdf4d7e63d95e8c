#pragma once
// Physical dice made of the physics layer: a table and 1x1x1 dice whose six face markers are
// triggers tagged "1".."6" (opposite faces sum to 7) on a layer of their own. Used by the game's dice,
// by tests and by benchmarks.
//
// Face layout in the die's own frame: +Y 4, -Y 3, +Z 5, -Z 2, +X 1, -X 6, so that Euler angles
// (0, 0, 0) show 4, (270, 90, 0) show 5 and (0, 180, 270) show 6.
//
// Markers are plates inside the die, 0.3..0.4 from its centre and 0.58 wide: the upward ray from the
// centre meets the top plate for any tilt below 44 degrees, and the die's own box, which contains the
// ray's origin, never answers it.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Random;
class RigidBody;
class Scene;
class SceneObject;

// Surface and damping values of dice and table. A die thrown down at 60 units a second must stop
// within 2 seconds: no bounce (a bounce at that speed keeps it in the air for a second or more), enough
// friction that it tumbles to a stop instead of sliding away, and damping that takes out the wobble
// without making it hang on an edge. Bullet multiplies the two sides' friction and restitution.
struct DiceMaterial {
    float dieFriction = 0.7f;
    float dieRestitution = 0.0f;
    float linearDamping = 0.45f;
    float angularDamping = 0.6f;
    float tableFriction = 0.7f;
    float tableRestitution = 0.0f;
};

struct DiceTableOptions {
    Vec3 centre{0.0f};
    bool walls = true;
    // Inner half width of the walled area on x and z.
    float halfWidth = 5.0f;
    float wallHeight = 4.0f;
    int layer = 0;
    DiceMaterial material;
};

struct DieOptions {
    std::string name = "Die";
    int bodyLayer = 0;
    int markerLayer = 8;
    // The marker layer then neither collides nor triggers with any layer; rays still find it.
    bool isolateMarkerLayer = true;
    DiceMaterial material;
};

struct DieThrow {
    Vec3 position{0.0f, 4.0f, 0.0f};
    Vec3 eulerDegrees{0.0f};
    Vec3 velocity{0.0f, -60.0f, 0.0f};
    Vec3 angularVelocity{0.0f};
};

class DiceKit {
public:
    static constexpr float kRayLength = 3.5f;
    static constexpr float kRestSpeed = 0.05f;
    // Spin (rad/s) a random throw adds about a random axis, so the die turns in flight and wobbles
    // as it lands; more than this starts to tip it onto edges where it can hang past 2 seconds.
    static constexpr float kSpinMin = 6.0f;
    static constexpr float kSpinMax = 12.0f;

    // A static floor whose top is at centre, with four walls when asked. Returns the table's root object.
    static SceneObject* BuildTable(Scene& scene, const DiceTableOptions& options = {});
    // A dynamic die with continuous collision and its six markers; returns its body.
    static RigidBody* BuildDie(Scene& scene, const DieOptions& options = {});

    // Shows the die if hidden, places and turns it, and sets its velocities.
    static void Throw(RigidBody& die, const DieThrow& t);
    // One of the 24 axis-aligned orientations, uniformly (every Euler angle a multiple of 90 degrees),
    // velocity (0, -60, 0) and a spin of kSpinMin..kSpinMax about a uniform axis, drawn from rng in that
    // order. Drawing each Euler angle uniformly from 0, 90, 180, 270 instead would put the Z faces on
    // top twice as often as the others, and a die falling straight down keeps its top face; a uniform
    // start and an isotropic spin make every face equally likely by symmetry.
    static DieThrow RandomThrow(Random& rng, const Vec3& position);

    // The tag of the marker the upward ray from the die's centre meets on markerMask; 0 for none.
    static int ReadFace(const RigidBody& die, uint32_t markerMask);
    static bool IsResting(const RigidBody& die, float speed = kRestSpeed);
};

} // namespace engine
