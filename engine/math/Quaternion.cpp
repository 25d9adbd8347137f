/*
 * Builds, blends, combines and applies rotations, and reads Euler angles back from them. Euler
 * composes three AngleAxis turns through the product operator, and EulerAngles undoes that same
 * order, so the two must change together. The formulas expect unit quaternions.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative can round up to exactly 360 here,
    // which the next line turns into 0.
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float length = axis.Magnitude();
    if (length == 0) return Identity();
    float half = degrees * DegToRad * 0.5f;
    // Dividing by the length lets the axis have any non-zero length.
    float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
    Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
    Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
    // The rightmost factor acts first.
    return qy * qx * qz;
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // q and -q are the same rotation; a negative dot product means b lies on the far side, and
    // flipping it blends the shorter way.
    float side = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
    Quaternion blend(a.x + (side * b.x - a.x) * t, a.y + (side * b.y - a.y) * t, a.z + (side * b.z - a.z) * t,
                     a.w + (side * b.w - a.w) * t);
    float length = std::sqrt(blend.x * blend.x + blend.y * blend.y + blend.z * blend.z + blend.w * blend.w);
    if (length == 0) return Identity();
    return {blend.x / length, blend.y / length, blend.z / length, blend.w / length};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler's y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would give NaN, so it is held at 90
    // degrees with its sign.
    float angleX = std::abs(sinX) >= 1.0f ? std::copysign(90.0f, sinX) : std::asin(sinX) * RadToDeg;
    float angleY = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * RadToDeg;
    float angleZ = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * RadToDeg;
    return {WrapDegrees(angleX), WrapDegrees(angleY), WrapDegrees(angleZ)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u(q.x, q.y, q.z);
    // Rotates without building a matrix. For 90 degrees about z and v = (1, 0, 0), t is about (0,
    // 1.414, 0), w * t adds (0, 1, 0) and the last cross product adds (-1, 0, 0), giving (0, 1,
    // 0).
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

} // namespace Engine
