/*
 * Turns a set of pose angles into matrices and colours for drawing a simple body made of spheres
 * and capsules. The angles come from the body pose set by clip and time; Joints composes them into
 * root, upper and arm frames, and Build hangs each part on those frames. JointAt picks the frame
 * that a carried thing should follow, while PartColor separately tints a part by its kind. Nothing
 * is kept between calls, so equal inputs to Joints, Build, JointAt and PartColor give equal
 * results.
 */
#include "engine/render/UnitPose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Body proportions, in body heights.
constexpr float kHipY = 0.42f, kHipX = 0.075f, kLegLength = 0.42f, kLegWidth = 0.13f;
constexpr float kTorsoBottom = 0.38f, kTorsoTop = 0.74f, kTorsoWidth = 0.30f;
constexpr float kShoulderY = 0.68f, kShoulderX = 0.19f, kArmLength = 0.34f, kArmWidth = 0.1f;
// The head centre plus half its size reaches 0.86 + 0.13 = 0.99, just under the body height of 1.
constexpr float kHeadY = 0.86f, kHeadSize = 0.26f;

} // namespace

UnitPoseAngles UnitPose::Angles(std::string_view clip, double normalizedTime) {
    return BodyPoses::Angles(clip, normalizedTime);
}

namespace {

Mat4 Rot(float deg, const Vec3& axis) {
    return glm::rotate(Mat4(1.0f), deg * math::kDeg2Rad, axis);
}
Mat4 Move(const Vec3& v) {
    return glm::translate(Mat4(1.0f), v);
}
Mat4 Size(float s) {
    return glm::scale(Mat4(1.0f), Vec3(s));
}

// A limb hanging from `joint` along -y, pitched forwards then spread outwards (side = -1 left, +1 right).
Mat4 Limb(const Vec3& joint, float length, float width, float pitch, float spread, float side) {
    // Rotating -y about +x by a negative angle swings it towards +z (forwards).
    Mat4 r = Rot(spread * side, Vec3(0, 0, 1)) * Rot(-pitch, Vec3(1, 0, 0));
    // Read from the right: the centred mesh is scaled, dropped half a length so its top end meets
    // the origin, turned there, then moved to the joint. Turning before the drop would swing the
    // limb about its middle.
    return Move(joint) * r * Move(Vec3(0, -length * 0.5f, 0)) * Size(width);
}

} // namespace

UnitJoints UnitPose::Joints(const UnitPoseAngles& p) {
    UnitJoints j;
    // Whole-body placement: lift, spin, lean about the feet, tumble about the middle, squash.
    j.root = Move(Vec3(0, p.lift, 0)) * Rot(p.yaw, Vec3(0, 1, 0)) * Rot(p.lean, Vec3(1, 0, 0)) *
             Move(Vec3(0, 0.5f, 0)) * Rot(p.tumble, Vec3(1, 0, 0)) * Move(Vec3(0, -0.5f, 0)) *
             glm::scale(Mat4(1.0f), Vec3(1.0f, p.squash, 1.0f));
    // Upper body: bent forwards at the hips and twisted.
    j.upper = j.root * Move(Vec3(0, kHipY, 0)) * Rot(p.bend, Vec3(1, 0, 0)) * Rot(p.twist, Vec3(0, 1, 0)) *
              Move(Vec3(0, -kHipY, 0));
    for (int side = 0; side < 2; ++side) {
        float s = side == 0 ? -1.0f : 1.0f;
        Vec3 shoulder(kShoulderX * s, kShoulderY, 0);
        // Must keep the same rotation order and signs as Limb, or a held weapon would drift from
        // the drawn arm. Moving back by the shoulder lets the matrix take points in unposed body
        // coordinates.
        j.arm[side] = j.upper * Move(shoulder) * Rot(p.armSpread[side] * s, Vec3(0, 0, 1)) *
                      Rot(-p.armPitch[side], Vec3(1, 0, 0)) * Move(-shoulder);
    }
    return j;
}

// The order of the tests matters: above 0.72 even a wide point, such as a hat brim, stays with the
// upper body. A hand at (0.19, 0.34) is below the hips but beyond x = 0.1425, so it follows the
// right arm; (0.1, 0.34) falls through to root.
Mat4 UnitPose::JointAt(const UnitJoints& j, const Vec3& b) {
    if (b.y > kShoulderY + 0.04f) return j.upper;
    if (std::fabs(b.x) > kShoulderX * 0.75f && b.y > 0.2f) return j.arm[b.x < 0 ? 0 : 1];
    if (b.y > kHipY) return j.upper;
    return j.root;
}

std::vector<BodyPart> UnitPose::Build(const UnitPoseAngles& p, bool enemyLook) {
    const UnitJoints joints = Joints(p);
    const Mat4& root = joints.root;
    const Mat4& upper = joints.upper;

    std::vector<BodyPart> parts;
    // Eight parts, or ten with horns. Horns go in before the arms, so limb indices shift with
    // enemyLook; identify parts by kind.
    parts.reserve(10);
    // Capsule heights are in units of the part's width, because the matrix scales them by that
    // width again: 0.36 / 0.30 = 1.2 here, and 1.2 * 0.30 gives back 0.36.
    const float torsoH = (kTorsoTop - kTorsoBottom) / kTorsoWidth;
    parts.push_back({BodyPartKind::Torso,
                     upper * Move(Vec3(0, (kTorsoTop + kTorsoBottom) * 0.5f, 0)) *
                         glm::scale(Mat4(1.0f), Vec3(kTorsoWidth, kTorsoWidth, kTorsoWidth * 0.8f)),
                     torsoH});
    Mat4 head = upper * Move(Vec3(0, kHeadY, 0));
    parts.push_back({BodyPartKind::Head, head * Size(kHeadSize), 0});
    // Eyes on the face, looking forwards.
    const float eye = kHeadSize * 0.2f;
    parts.push_back(
        {BodyPartKind::EyeLeft, head * Move(Vec3(-0.05f, 0.02f, kHeadSize * 0.44f)) * Size(eye), 0, true});
    parts.push_back(
        {BodyPartKind::EyeRight, head * Move(Vec3(0.05f, 0.02f, kHeadSize * 0.44f)) * Size(eye), 0, true});
    if (enemyLook) {
        const float hornH = 2.6f;
        for (int side : {-1, 1}) {
            // The tilt is mirrored by side so both horns lean outwards. Each is 2.6 * 0.05 = 0.13
            // long, with its lower end sunk into the head.
            Mat4 m = head * Move(Vec3(0.08f * static_cast<float>(side), 0.1f, 0.02f)) *
                     Rot(-28.0f * static_cast<float>(side), Vec3(0, 0, 1)) * Move(Vec3(0, 0.05f, 0)) *
                     Size(0.05f);
            parts.push_back({side < 0 ? BodyPartKind::HornLeft : BodyPartKind::HornRight, m, hornH, true});
        }
    }
    const float armH = kArmLength / kArmWidth, legH = kLegLength / kLegWidth;
    parts.push_back(
        {BodyPartKind::ArmLeft,
         upper * Limb({-kShoulderX, kShoulderY, 0}, kArmLength, kArmWidth, p.armPitch[0], p.armSpread[0], -1),
         armH, true});
    parts.push_back(
        {BodyPartKind::ArmRight,
         upper * Limb({kShoulderX, kShoulderY, 0}, kArmLength, kArmWidth, p.armPitch[1], p.armSpread[1], 1),
         armH, true});
    // Legs hang from root rather than upper, so bending or twisting at the hips leaves the feet in
    // place.
    parts.push_back(
        {BodyPartKind::LegLeft,
         root * Limb({-kHipX, kHipY, 0}, kLegLength, kLegWidth, p.legPitch[0], p.legSpread[0], -1), legH,
         true});
    parts.push_back({BodyPartKind::LegRight,
                     root * Limb({kHipX, kHipY, 0}, kLegLength, kLegWidth, p.legPitch[1], p.legSpread[1], 1),
                     legH, true});
    return parts;
}

Vec4 UnitPose::PartColor(BodyPartKind kind, const Vec4& body, bool enemyLook, float darken) {
    Vec3 c(body);
    switch (kind) {
    case BodyPartKind::Head: {
        Vec3 skin = enemyLook ? Vec3(0.72f, 0.8f, 0.62f) : Vec3(1.0f, 0.84f, 0.68f);
        // A tenth of the unit's colour stays in the skin.
        c = glm::mix(c, skin, 0.9f);
        break;
    }
    case BodyPartKind::EyeLeft:
    case BodyPartKind::EyeRight:
        c = enemyLook ? Vec3(0.95f, 0.15f, 0.1f) : Vec3(0.08f, 0.08f, 0.1f);
        break;
    case BodyPartKind::HornLeft:
    case BodyPartKind::HornRight:
        c = Vec3(0.92f, 0.9f, 0.82f);
        break;
    case BodyPartKind::LegLeft:
    case BodyPartKind::LegRight:
        c = c * 0.6f;
        break;
    case BodyPartKind::ArmLeft:
    case BodyPartKind::ArmRight:
        c = c * 0.9f;
        break;
    case BodyPartKind::Torso:
        break;
    }
    // Weighted brightness, dimmed to 0.7, is the colour reached at darken = 1. Pure red gives 0.3
    // * 0.7 = 0.21 grey, so darken = 0.5 yields (0.605, 0.105, 0.105). This also applies to eyes
    // and horns, whose base colours ignore the body's; alpha is left as given.
    Vec3 grey(glm::dot(c, Vec3(0.3f, 0.59f, 0.11f)) * 0.7f);
    c = glm::mix(c, grey, math::Clamp01(darken));
    return {c, body.a};
}

} // namespace engine
