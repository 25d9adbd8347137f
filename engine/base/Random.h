#pragma once
// The engine's one random source. Tests seed it to make draws repeat.
#include "engine/math/Vector2.h"

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // A whole number in [minInclusive, maxExclusive); minInclusive when both are equal. Crossed
    // bounds swap: Range(5, 2) draws from [2, 5).
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    // A point drawn evenly from the disc of radius 1 around the origin.
    static Vector2 InsideUnitCircle();
    // A double in [0, 1).
    static double NextDouble();
    static std::mt19937& Source();
    static void Reset(); // back to the default seed, for tests
};

} // namespace Engine
