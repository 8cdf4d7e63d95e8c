/*
 * Implements the scalar, vector and rotation helpers as stateless functions on top of glm.
 * Interpolations share Clamp01, and several rotation functions rely on Normalize returning exactly
 * zero for tiny vectors, which they test for before building a basis. Degrees are used at the
 * interface and radians inside.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace engine::math {

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and rounding drift: from 9 towards 10 with a
    // step of 3 gives exactly 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxStep) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero-length test also avoids dividing by zero when maxStep is negative.
    if (len <= maxStep || len == 0.0f) return target;
    return current + d / len * maxStep;
}

Vec3 Normalize(const Vec3& v) {
    float len = glm::length(v);
    if (len <= 1e-5f) return Vec3(0);
    return v / len;
}
float Magnitude(const Vec3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}
float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float Distance2(const Vec3& a, const Vec3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}
float Dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}

int RoundToInt(double v) {
    return static_cast<int>(std::round(v));
}
double RoundTo(double v, int decimals) {
    double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// The axis may have any length except zero, as it is normalised here.
Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, Up()) * AngleAxis(x, Right()) * AngleAxis(z, Forward());
}
Quat Euler(const Vec3& d) {
    return Euler(d.x, d.y, d.z);
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which has to become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

Vec3 ToEuler(const Quat& qIn) {
    // Inverse of R = Ry * Rx * Rz: m[2][1] (row 1, col 2 in column-major) carries -sin(x).
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // Column-major: m[col][row].
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin returns NaN.
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis and
    // cannot be told apart.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Euler(90, 30, 10) comes back as (90, 20, 0), which is the same rotation.
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up, const Quat& current) {
    Vec3 f = Normalize(forward);
    if (f == Vec3(0)) return current;
    Vec3 r = Normalize(glm::cross(up, f));
    if (r == Vec3(0)) {
        // Looking straight along up: pick any right axis.
        r = Normalize(glm::cross(Vec3(0, 0, 1), f));
        // Reached when forward also lies along Z, for instance with up given as Z.
        if (r == Vec3(0)) r = Vec3(1, 0, 0);
    }
    // Recomputed from the other two axes, so up need not be perpendicular to forward.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::quat_cast(m);
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalize(from), b = Normalize(to);
    // A zero vector has no direction, so no turn is made.
    if (a == Vec3(0) || b == Vec3(0)) return Identity();
    return glm::rotation(a, b);
}

Quat Normalize(const Quat& q) {
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len <= 1e-8f) return Identity();
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // Takes the short way round like the usual engine nlerp.
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // b and -b are the same rotation; a negative dot means the negated one is nearer.
    Quat bb = dot < 0 ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    return Normalize(r);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Vec3 Rotate(const Quat& q, const Vec3& v) {
    return q * v;
}

float Angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal, and the cap below keeps acos in range. A
    // quarter turn against identity has a dot of 0.707, giving 2 * 45 = 90 degrees.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

} // namespace engine::math
