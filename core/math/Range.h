#pragma once
// A float interval from start to end. Nothing orders the two: start may lie above end.
#include <string>

namespace Engine {
class RandomStream;
}

namespace Kestro::Skyrondel::Utility::Math {

struct Range {
    float start = 0;
    float end = 0;

    constexpr Range() = default;
    constexpr Range(float startValue, float endValue) : start(startValue), end(endValue) {}

    constexpr float Start() const { return start; }
    constexpr void SetStart(float value) { start = value; }
    constexpr float End() const { return end; }
    constexpr void SetEnd(float value) { end = value; }
    constexpr float Length() const { return end - start; }

    // With limits: start <= value <= end; without: start < value < end.
    bool Contains(float value, bool includeLimits) const;
    // The value's place between start and end, clamped to 0..1; 0 when start equals end.
    float InverseLerp(float value) const;
    // A uniform draw from the engine's play stream (or the given one), both ends possible.
    float GetRandom() const;
    float GetRandom(Engine::RandomStream& stream) const;
    // "(start-end)" in the invariant float form.
    std::string ToString() const;

    friend constexpr bool operator==(Range, Range) = default;
};

} // namespace Kestro::Skyrondel::Utility::Math
