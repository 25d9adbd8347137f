#pragma once
// An integer interval given by its two ends, start and end (not start and length, which is
// the engine's Engine::RangeInt). Results that do not fit in 32 bits throw OverflowException.
#include "core/math/Range.h"
#include "engine/math/RangeInt.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::Math {

struct RangeInt {
    std::int32_t start = 0;
    std::int32_t end = 0;

    constexpr RangeInt() = default;
    constexpr RangeInt(std::int32_t startValue, std::int32_t endValue) : start(startValue), end(endValue) {}

    constexpr std::int32_t Start() const { return start; }
    constexpr void SetStart(std::int32_t value) { start = value; }
    constexpr std::int32_t End() const { return end; }
    constexpr void SetEnd(std::int32_t value) { end = value; }
    std::int32_t Length() const; // end - start

    // start <= n < end, or start <= n <= end with includeEnd; from the engine's random source.
    std::int32_t GetRandom(bool includeEnd) const;
    // With limits: start <= i <= end; without: start < i < end.
    constexpr bool Contains(std::int32_t i, bool includeLimits) const {
        return includeLimits ? start <= i && i <= end : start < i && i < end;
    }

    explicit operator Engine::RangeInt() const; // start, length = end - start
    explicit operator Range() const { return {static_cast<float>(start), static_cast<float>(end)}; }

    friend constexpr bool operator==(RangeInt, RangeInt) = default;
};

// Helpers for the engine's start-and-length range, whose end is start + length.
class RangeIntExtension {
public:
    RangeIntExtension() = delete;
    // (start + end) / 2, truncated towards zero.
    static std::int32_t GetMean(Engine::RangeInt range);
    // start <= value <= end, both ends included.
    static bool Contains(Engine::RangeInt range, std::int32_t value);
};

} // namespace Kestro::Skyrondel::Utility::Math
