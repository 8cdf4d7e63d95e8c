#pragma once
// Vector and rotation helpers with the exact conventions the game relies on:
// +Y up, +Z forward, +X right; Euler angles in degrees applied Z, then X, then Y (q = Ry * Rx * Rz);
// quaternions are never sign-canonicalised; every lerp clamps its factor to [0, 1].
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}
inline Vec3 Up() {
    return {0, 1, 0};
}
inline Vec3 Forward() {
    return {0, 0, 1};
}
inline Vec3 Right() {
    return {1, 0, 0};
}

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxStep);

// The zero vector for a length of 1e-5 or less.
Vec3 Normalize(const Vec3& v);
float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
// Distance on the ground plane (x, z).
float Distance2(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
float Dot(const Vec3& a, const Vec3& b);

// Rounds halves away from zero (720 x 1440 -> 540 and 2.345 -> 2.35 alike).
int RoundToInt(double v);
double RoundTo(double v, int decimals);

Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
// Euler angles in [0, 360) that give back q under Euler().
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Keeps `current` when forward is the zero vector.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up(), const Quat& current = Identity());
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Nlerp(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Normalize(const Quat& q);
Vec3 Rotate(const Quat& q, const Vec3& v);
float Angle(const Quat& a, const Quat& b);

} // namespace math
} // namespace engine
