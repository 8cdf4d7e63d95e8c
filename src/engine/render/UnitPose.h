#pragma once
// How a unit body stands. The body is built in a frame where the feet are at the origin, the top of
// the head at y = 1 and the unit faces +z; the renderer scales it to the mesh size and places it at the
// object. A pose is a pure function of a clip name and the clip's normalised time (BodyPose.h), so a
// frame of any battle can be posed without keeping animation state.
#include <string_view>
#include <vector>

#include "engine/anim/BodyPose.h"
#include "engine/core/Math.h"

namespace engine {

enum class BodyPartKind {
    Torso,
    Head,
    ArmLeft,
    ArmRight,
    LegLeft,
    LegRight,
    EyeLeft,
    EyeRight,
    HornLeft,
    HornRight
};

struct BodyPart {
    BodyPartKind kind;
    // Maps the part's unit mesh (a sphere of diameter 1, or a capsule of diameter 1 and height
    // `capsuleHeight`) into the body frame.
    Mat4 local{1.0f};
    float capsuleHeight = 0; // 0: a sphere
    bool coarse = false;     // small on screen: drawn with fewer faces
};

// Where the moving parts of the body are, in the body frame: things carried by a unit (a cap, a held
// weapon) move with the joint they sit at.
struct UnitJoints {
    Mat4 root{1.0f};                        // the whole body: lift, spin, lean, tumble, squash
    Mat4 upper{1.0f};                       // root, then the upper body's bend and twist at the hips
    Mat4 arm[2] = {Mat4(1.0f), Mat4(1.0f)}; // upper, then each arm's swing about its shoulder
};

class UnitPose {
public:
    // The pose the installed set gives (BodyPoses::Angles).
    static UnitPoseAngles Angles(std::string_view clip, double normalizedTime);
    static UnitJoints Joints(const UnitPoseAngles& pose);
    // The joint a thing at this point of the unposed body frame moves with.
    static Mat4 JointAt(const UnitJoints& joints, const Vec3& bodyPoint);
    // The posed parts; enemies get horns.
    static std::vector<BodyPart> Build(const UnitPoseAngles& pose, bool enemyLook);
    // The body colour of each part, from the unit's colour.
    static Vec4 PartColor(BodyPartKind kind, const Vec4& bodyColor, bool enemyLook, float darken);
};

} // namespace engine
