#pragma once
// Integer areas: a 2D rectangle and a 3D box, each an origin and a size. The maximum corner
// (origin + size) is exclusive: a 4-wide rectangle at x 0 holds x 0 to 3.
#include "engine/math/VectorInt.h"

#include <cstdint>

namespace Engine {

struct RectInt {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(std::int32_t xValue, std::int32_t yValue, std::int32_t w, std::int32_t h)
        : x(xValue), y(yValue), width(w), height(h) {}

    constexpr Vector2Int Position() const { return {x, y}; }
    constexpr Vector2Int Size() const { return {width, height}; }
    // Computed in 64 bits so that a point near the integer limits is not misjudged.
    constexpr bool Contains(Vector2Int p) const {
        return p.x >= x && std::int64_t{p.x} < std::int64_t{x} + width && p.y >= y && std::int64_t{p.y} < std::int64_t{y} + height;
    }
    friend constexpr bool operator==(RectInt, RectInt) = default;
};

struct BoundsInt {
    Vector3Int position;
    Vector3Int size;

    constexpr BoundsInt() = default;
    constexpr BoundsInt(Vector3Int positionValue, Vector3Int sizeValue) : position(positionValue), size(sizeValue) {}

    friend constexpr bool operator==(BoundsInt, BoundsInt) = default;
};

} // namespace Engine
