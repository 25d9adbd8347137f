#pragma once
// Integer 2D and 3D vectors: grid coordinates and cell counts. Their text form is "(x, y)"
// and "(x, y, z)".
#include <cstdint>
#include <string>

namespace Engine {

struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}

    // Component sums and differences wrap like the 32-bit integers they are made of.
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {Wrap(std::int64_t{a.x} + b.x), Wrap(std::int64_t{a.y} + b.y)}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {Wrap(std::int64_t{a.x} - b.x), Wrap(std::int64_t{a.y} - b.y)}; }
    Vector2Int& operator+=(Vector2Int o) { return *this = *this + o; }
    Vector2Int& operator-=(Vector2Int o) { return *this = *this - o; }
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;

    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

private:
    static constexpr std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
};

struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(std::int32_t xValue, std::int32_t yValue, std::int32_t zValue = 0) : x(xValue), y(yValue), z(zValue) {}
    constexpr Vector3Int(Vector2Int v) : x(v.x), y(v.y), z(0) {}

    constexpr std::int32_t operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    friend constexpr bool operator==(Vector3Int, Vector3Int) = default;

    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    }
};

} // namespace Engine
