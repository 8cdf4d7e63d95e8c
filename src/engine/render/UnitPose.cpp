/*
 * Poses a body made of spheres and capsules from a state name and a normalised time. Angles turns
 * those into joint angles, Joints chains the angles into matrices from the whole body to the upper
 * body to each arm, and Build combines the joints with fixed body proportions into one matrix per
 * part. JointAt lets a carried thing follow the same joints, while PartColor works on its own from
 * the part kind and the unit's colour. Nothing is kept between calls, so equal input gives an
 * equal pose.
 */
#include "engine/render/UnitPose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

constexpr float kTau = 2.0f * math::kPi;

// Body proportions, in body heights.
constexpr float kHipY = 0.42f, kHipX = 0.075f, kLegLength = 0.42f, kLegWidth = 0.13f;
// The torso begins at 0.38, a little below the hips at 0.42, so it overlaps the tops of the legs.
constexpr float kTorsoBottom = 0.38f, kTorsoTop = 0.74f, kTorsoWidth = 0.30f;
constexpr float kShoulderY = 0.68f, kShoulderX = 0.19f, kArmLength = 0.34f, kArmWidth = 0.1f;
// The head reaches 0.86 + 0.13 = 0.99, just under the body height of 1 that the other proportions
// are measured in.
constexpr float kHeadY = 0.86f, kHeadSize = 0.26f;

// Eased step: 0 up to a, 1 from b on, and flat at both ends so movements start and stop softly.
// The edges a and b must differ, since their distance is the divisor.
float Smooth(float a, float b, float x) {
    float t = math::Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// Piecewise: rises from 0 to 1 over [a, b], holds, falls back over [c, d].
float Pulse(float a, float b, float c, float d, float x) {
    return Smooth(a, b, x) * (1.0f - Smooth(c, d, x));
}

// With a whole number of cycles the wave is back at its start when t reaches 1, so a repeated clip
// joins up without a jump.
float Wave(float t, float cycles = 1.0f) {
    return std::sin(kTau * cycles * t);
}

bool Is(std::string_view s, std::string_view name) {
    return s == name;
}

// The striking arm is an index, 0 for left and 1 for right. Its pitch is 150 at t = 0.35 with the
// wind-up complete, 95 at t = 0.5 with the hit complete, and back to 20 at t = 1.
void Strike(UnitPoseAngles& p, int arm, float t) {
    // Wind up back and high, snap forwards at 45 %, recover.
    float wind = Smooth(0.0f, 0.35f, t) * (1.0f - Smooth(0.38f, 0.5f, t));
    float hit = Smooth(0.38f, 0.5f, t) * (1.0f - Smooth(0.7f, 1.0f, t));
    p.armPitch[arm] = 20.0f + 130.0f * wind + 75.0f * hit;
    p.armPitch[1 - arm] = 25.0f;
    // The sign mirrors the twist for the left arm, so the striking shoulder goes back during the
    // wind-up and comes forward with the hit.
    p.twist = (arm == 1 ? 1.0f : -1.0f) * (20.0f * wind - 25.0f * hit);
    p.bend = 12.0f * hit;
    p.legPitch[0] = 15.0f;
    p.legPitch[1] = -15.0f;
}

} // namespace

UnitPoseAngles UnitPose::Angles(std::string_view s, double normalizedTime) {
    UnitPoseAngles p;
    // Times outside 0 to 1 hold the first or last frame of the pose.
    const float t = math::Clamp01(static_cast<float>(normalizedTime));
    if (Is(s, "Run") || Is(s, "Flee")) {
        // Two strides per clip. The legs swing in opposite phase, and each arm swings against the
        // leg on its own side.
        float w = Wave(t, 2.0f);
        p.legPitch[0] = 38.0f * w;
        p.legPitch[1] = -38.0f * w;
        p.armPitch[0] = -32.0f * w + 10.0f;
        p.armPitch[1] = 32.0f * w + 10.0f;
        p.lean = 10.0f;
        // The absolute value lifts the body whenever the legs are furthest apart, four times per
        // clip.
        p.lift = 0.03f * std::fabs(Wave(t, 2.0f));
        // Only the arms are replaced; legs, lean and lift stay those of the run.
        if (Is(s, "Flee")) {
            // Panic: arms up.
            p.armPitch[0] = 150.0f + 15.0f * w;
            p.armPitch[1] = 150.0f - 15.0f * w;
            p.armSpread[0] = p.armSpread[1] = 30.0f;
        }
    } else if (Is(s, "Attack")) {
        Strike(p, 1, t);
    } else if (Is(s, "Attack2")) {
        Strike(p, 0, t);
    } else if (Is(s, "Slash")) {
        // Arm raised forwards, swept across the body.
        float sweep = Smooth(0.3f, 0.55f, t) * (1.0f - Smooth(0.75f, 1.0f, t));
        p.armPitch[1] = 95.0f;
        // The arm goes from 70 degrees outwards to 50 degrees across the body by t = 0.55, stays
        // until 0.75 and then swings back.
        p.armSpread[1] = 70.0f - 120.0f * sweep;
        p.twist = 30.0f - 60.0f * sweep;
        p.armPitch[0] = 30.0f;
        p.legPitch[0] = 12.0f;
        p.legPitch[1] = -12.0f;
    } else if (Is(s, "Smash")) {
        // Both arms overhead, then slammed down with a forward bend.
        float up = Smooth(0.0f, 0.4f, t);
        float down = Smooth(0.42f, 0.55f, t) * (1.0f - Smooth(0.8f, 1.0f, t));
        // The arms rise to 170, drop to 60 at the slam and return to 170, because the rise never
        // fades and only the slam does.
        p.armPitch[0] = p.armPitch[1] = 20.0f + 150.0f * up - 110.0f * down;
        p.armSpread[0] = p.armSpread[1] = 12.0f;
        p.bend = -8.0f * up + 35.0f * down;
        p.squash = 1.0f - 0.06f * down;
    } else if (Is(s, "Shoot")) {
        float recoil = Pulse(0.45f, 0.5f, 0.55f, 0.75f, t);
        p.armPitch[1] = 90.0f + 18.0f * recoil;
        p.armPitch[0] = 80.0f;
        p.armSpread[0] = -15.0f;
        p.twist = 10.0f;
        p.lean = -4.0f * recoil;
    } else if (Is(s, "ThrowWeapon")) {
        float back = Smooth(0.0f, 0.4f, t) * (1.0f - Smooth(0.42f, 0.55f, t));
        // This ramp isn't taken back, so the clip ends in the follow-through with the arm at 30 +
        // 60 = 90 degrees.
        float fwd = Smooth(0.42f, 0.55f, t);
        p.armPitch[1] = 30.0f + 140.0f * back + 60.0f * fwd;
        p.armPitch[0] = 40.0f;
        p.twist = 25.0f * back - 20.0f * fwd;
        p.bend = 15.0f * fwd;
    } else if (Is(s, "KnockBack")) {
        // Thrown back, then back on the feet.
        float hit = Smooth(0.0f, 0.15f, t) * (1.0f - Smooth(0.45f, 1.0f, t));
        p.lean = -55.0f * hit;
        p.lift = 0.12f * Pulse(0.0f, 0.15f, 0.2f, 0.4f, t);
        p.armPitch[0] = p.armPitch[1] = 20.0f + 100.0f * hit;
        p.armSpread[0] = p.armSpread[1] = 10.0f + 40.0f * hit;
        p.legPitch[0] = p.legPitch[1] = 25.0f * hit;
    } else if (Is(s, "FlyAway")) {
        // Tumbling head over heels, limbs flung out.
        p.tumble = -720.0f * t;
        p.lift = 0.1f;
        p.armPitch[0] = p.armPitch[1] = 150.0f;
        p.armSpread[0] = p.armSpread[1] = 60.0f;
        p.legSpread[0] = p.legSpread[1] = 25.0f;
        p.legPitch[0] = 30.0f;
        p.legPitch[1] = -20.0f;
    } else if (Is(s, "KnockBackDie") || Is(s, "Die")) {
        // Falls on the back and stays there, fading.
        float fall = Smooth(0.0f, Is(s, "Die") ? 0.45f : 0.3f, t);
        // The fall has no recovery term, so the body stays lying until the clip ends.
        p.lean = -88.0f * fall;
        p.armPitch[0] = p.armPitch[1] = 150.0f * fall;
        p.armSpread[0] = p.armSpread[1] = 20.0f + 40.0f * fall;
        p.legSpread[0] = p.legSpread[1] = 10.0f * fall;
        p.lift = Is(s, "KnockBackDie") ? 0.15f * Pulse(0.0f, 0.1f, 0.15f, 0.3f, t) : 0.0f;
        // Fading begins at t = 0.2, while the body is still falling, and reaches 0.55 at the end.
        p.darken = 0.55f * Smooth(0.2f, 1.0f, t);
    } else if (Is(s, "Win")) {
        // Hopping with both arms up.
        float hop = std::fabs(std::sin(math::kPi * 2.0f * t));
        // Two hops per clip, with the feet on the ground at t = 0, 0.5 and 1.
        p.lift = 0.18f * hop;
        p.armPitch[0] = p.armPitch[1] = 165.0f - 20.0f * hop;
        p.armSpread[0] = p.armSpread[1] = 25.0f;
        p.legPitch[0] = p.legPitch[1] = -10.0f * hop;
    } else if (Is(s, "Win2")) {
        // A pirouette with one fist in the air.
        p.spin = 360.0f * t;
        p.armPitch[1] = 170.0f;
        p.armPitch[0] = 60.0f;
        p.armSpread[0] = 50.0f;
        p.lift = 0.06f * std::fabs(Wave(t, 1.0f));
    } else if (Is(s, "Taunt")) {
        // Chest beating, squat stance.
        float beat = std::fabs(Wave(t, 3.0f));
        p.armPitch[0] = p.armPitch[1] = 70.0f + 30.0f * beat;
        p.armSpread[0] = p.armSpread[1] = -25.0f + 30.0f * beat;
        p.legSpread[0] = p.legSpread[1] = 18.0f;
        p.squash = 0.94f + 0.04f * beat;
        p.bend = -10.0f;
    } else if (Is(s, "CallMoneyRain")) {
        // Both arms raised, waving.
        float w = Wave(t, 3.0f);
        p.armPitch[0] = p.armPitch[1] = 160.0f;
        // One arm spreads while the other closes, so both sway to the same side.
        p.armSpread[0] = 30.0f + 25.0f * w;
        p.armSpread[1] = 30.0f - 25.0f * w;
        p.bend = -12.0f;
        p.lift = 0.04f * std::fabs(w);
    } else if (Is(s, "JumpToStage") || Is(s, "JumpToCorner")) {
        // Two crouches, deepest at t = 0.15 before the take-off and at t = 0.9 after the landing.
        float crouch = Pulse(0.0f, 0.15f, 0.15f, 0.3f, t) + Pulse(0.8f, 0.9f, 0.9f, 1.0f, t);
        float air = math::Clamp01((t - 0.2f) / 0.65f);
        // The flight lasts from t = 0.2 to 0.85 and peaks at 0.6 body heights at t = 0.525. The
        // last factor makes the lift exactly 0 on the ground, where the sine of a rounded pi would
        // leave a tiny remainder.
        p.lift = 0.6f * std::sin(math::kPi * air) * (air > 0 && air < 1 ? 1.0f : 0.0f);
        p.squash = 1.0f - 0.15f * crouch;
        p.armPitch[0] = p.armPitch[1] = 40.0f + 100.0f * std::sin(math::kPi * air);
        p.legPitch[0] = 30.0f * std::sin(math::kPi * air);
        p.legPitch[1] = -10.0f * std::sin(math::kPi * air);
    } else {
        // Idle and anything unknown: breathing.
        float b = Wave(t, 1.0f);
        p.squash = 1.0f + 0.015f * b;
        p.armPitch[0] = p.armPitch[1] = 6.0f + 3.0f * b;
        p.armSpread[0] = p.armSpread[1] = 10.0f;
    }
    return p;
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
    // Read from right to left: the mesh is scaled to the limb's width, lowered by half the length
    // so its top sits at the origin, turned, and then moved to the joint. Lowering it after the
    // turn would swing the limb about its middle.
    return Move(joint) * r * Move(Vec3(0, -length * 0.5f, 0)) * Size(width);
}

} // namespace

// Matrices apply from right to left, so the squash comes first and the lift last. Each joint
// multiplies onto its parent, which is why an arm also carries the body's lean and the bend at the
// hips.
UnitJoints UnitPose::Joints(const UnitPoseAngles& p) {
    UnitJoints j;
    // Whole-body placement: lift, spin, lean about the feet, tumble about the middle, squash.
    j.root = Move(Vec3(0, p.lift, 0)) * Rot(p.spin, Vec3(0, 1, 0)) * Rot(p.lean, Vec3(1, 0, 0)) *
             Move(Vec3(0, 0.5f, 0)) * Rot(p.tumble, Vec3(1, 0, 0)) * Move(Vec3(0, -0.5f, 0)) *
             glm::scale(Mat4(1.0f), Vec3(1.0f, p.squash, 1.0f));
    // Upper body: bent forwards at the hips and twisted.
    j.upper = j.root * Move(Vec3(0, kHipY, 0)) * Rot(p.bend, Vec3(1, 0, 0)) * Rot(p.twist, Vec3(0, 1, 0)) *
              Move(Vec3(0, -kHipY, 0));
    for (int side = 0; side < 2; ++side) {
        float s = side == 0 ? -1.0f : 1.0f;
        Vec3 shoulder(kShoulderX * s, kShoulderY, 0);
        // Moving the shoulder to the origin and back keeps it in place while the arm turns. The
        // rotations must match those in Limb, or held things would drift away from the drawn arm.
        j.arm[side] = j.upper * Move(shoulder) * Rot(p.armSpread[side] * s, Vec3(0, 0, 1)) *
                      Rot(-p.armPitch[side], Vec3(1, 0, 0)) * Move(-shoulder);
    }
    return j;
}

// The order of the tests matters. Anything above 0.72 goes with the upper body however wide it is,
// and only then do points more than 0.1425 to the side count as on an arm. So (0.19, 0.35) follows
// the right arm, (0, 0.5) the upper body and (0.2, 0.1) the root; leg swings are not followed.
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
    // Ten is the full set with horns: torso, head, two eyes, two horns, two arms and two legs.
    parts.reserve(10);
    // Capsule heights are given in widths because the matrix scales the mesh by the width: 0.36 /
    // 0.30 = 1.2, which scales back to 0.36.
    const float torsoH = (kTorsoTop - kTorsoBottom) / kTorsoWidth;
    parts.push_back({BodyPartKind::Torso,
                     upper * Move(Vec3(0, (kTorsoTop + kTorsoBottom) * 0.5f, 0)) *
                         glm::scale(Mat4(1.0f), Vec3(kTorsoWidth, kTorsoWidth, kTorsoWidth * 0.8f)),
                     torsoH});
    Mat4 head = upper * Move(Vec3(0, kHeadY, 0));
    parts.push_back({BodyPartKind::Head, head * Size(kHeadSize), 0});
    // Eyes on the face, looking forwards.
    const float eye = kHeadSize * 0.2f;
    // The eye centres lie just inside the head sphere, so only the front of each eye shows.
    parts.push_back(
        {BodyPartKind::EyeLeft, head * Move(Vec3(-0.05f, 0.02f, kHeadSize * 0.44f)) * Size(eye), 0, true});
    parts.push_back(
        {BodyPartKind::EyeRight, head * Move(Vec3(0.05f, 0.02f, kHeadSize * 0.44f)) * Size(eye), 0, true});
    if (enemyLook) {
        const float hornH = 2.6f;
        for (int side : {-1, 1}) {
            // Each horn is tilted 28 degrees outwards about its base and then pushed out along its
            // own tilted axis; being built on the head matrix, it follows every head movement.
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
    // The legs hang from the root and not from the upper body, so bending or twisting at the hips
    // leaves the feet where they are.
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
        // A tenth of the unit's colour stays in the skin: a pure red unit without the enemy look
        // gets about (1, 0.76, 0.61).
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
    // The target grey is the colour's own brightness times 0.7, so fading also darkens. White at a
    // darken of 0.55 ends at 0.45 + 0.55 * 0.7 = 0.835. The alpha stays that of the body colour.
    Vec3 grey(glm::dot(c, Vec3(0.3f, 0.59f, 0.11f)) * 0.7f);
    c = glm::mix(c, grey, math::Clamp01(darken));
    return {c, body.a};
}

} // namespace engine
