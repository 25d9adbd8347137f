/*
 * Offers sums, differences, scaling and length over four equal components; w gets no special
 * treatment as a homogeneous coordinate.
 */
#pragma once
// A 4D vector of 32-bit floats.
#include <cmath>

namespace Engine {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    // Vectors shorter than 1e-5 normalise to zero.
    Vector4 Normalized() const {
        float length = Magnitude();
        // The division is reached only above the threshold, so a zero vector never divides by
        // zero. A NaN length also ends up as zero.
        return length > 1e-5f ? Vector4(x / length, y / length, z / length, w / length) : Zero();
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    // The scalar goes on the right; there is no overload with it on the left.
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    // Exact comparison, so a NaN component makes a vector unequal even to itself.
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

} // namespace Engine
