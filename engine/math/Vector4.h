#pragma once
// Four 32-bit floats: the vector properties of materials.
namespace Engine {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue = 0, float wValue = 0)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

} // namespace Engine
