#pragma once
// The engine's random sources: the play stream (the static draws of Random) and the looks
// stream (Random::Looks()). Both are seeded by Seed, so a seeded run repeats; draws of one
// never move the other, so an effect that draws more or less shifts nothing the player can
// win or lose.
#include "engine/math/Vector2.h"

#include <cstdint>
#include <random>

namespace Engine {

// One sequence of draws over its own generator.
class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed) : engine(seed) {}
    void Seed(std::uint32_t seed) { engine.seed(seed); }
    // A whole number in [minInclusive, maxExclusive); minInclusive when both are equal. Crossed
    // bounds swap: Range(5, 2) draws from [2, 5).
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value();
    // A point drawn evenly from the disc of radius 1 around the origin.
    Vector2 InsideUnitCircle();
    // A double in [0, 1).
    double NextDouble();
    std::mt19937& Source() { return engine; }

private:
    std::mt19937 engine;
};

// The play stream: level choice, endless rows, element numbers, pickups, bounces, anything
// that changes what the player can win or lose.
class Random {
public:
    // Seeds both streams with the same number: each then draws what the one source drew
    // after that seed, and neither moves the other.
    static void Seed(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive) { return Play().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Play().Range(minInclusive, maxInclusive); }
    static float Value() { return Play().Value(); }
    static Vector2 InsideUnitCircle() { return Play().InsideUnitCircle(); }
    static double NextDouble() { return Play().NextDouble(); }
    static std::mt19937& Source() { return Play().Source(); }
    // The looks stream: what only changes what is seen or heard (particles, splashes, sparks,
    // shakes, lightning, fireworks, trails, scattered and flying decorations, sound picks).
    static RandomStream& Looks();
    // The play stream itself, for code that takes a stream.
    static RandomStream& Play();
    static void Reset(); // back to the default seed, for tests
};

} // namespace Engine
