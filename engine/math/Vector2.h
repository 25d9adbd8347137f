#pragma once
// A 2D vector of 32-bit floats, the engine's position and size type on the canvas.
#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float length = Magnitude();
        return length > 1e-5f ? Vector2(x / length, y / length) : Zero();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Degrees from `from` to `to`, counter-clockwise positive; 0 when either is zero.
    static float SignedAngle(Vector2 from, Vector2 to) {
        if (from.SqrMagnitude() == 0 || to.SqrMagnitude() == 0) return 0;
        return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * (180.0f / 3.1415927f);
    }
    // `current` turned towards the direction of `target` by at most maxRadians, its length
    // kept; a zero target or current does not turn.
    static Vector2 RotateTowards(Vector2 current, Vector2 target, float maxRadians) {
        if (current.SqrMagnitude() == 0 || target.SqrMagnitude() == 0) return current;
        float between = std::atan2(current.x * target.y - current.y * target.x, Dot(current, target));
        float step = std::abs(between) <= maxRadians ? between : std::copysign(maxRadians, between);
        float c = std::cos(step), s = std::sin(step);
        return {current.x * c - current.y * s, current.x * s + current.y * c};
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Exact comparison; tests that need a tolerance compare the components themselves.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

} // namespace Engine
