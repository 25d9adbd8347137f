#pragma once
// An integer interval stored as its start and length; it ends at start + length, reckoned in
// 64 bits so that no pair of ints overflows.
#include <cstdint>

namespace Engine {

struct RangeInt {
    int start = 0;
    int length = 0;

    constexpr RangeInt() = default;
    constexpr RangeInt(int startValue, int lengthValue) : start(startValue), length(lengthValue) {}
    constexpr std::int64_t End() const { return std::int64_t{start} + length; }
    friend constexpr bool operator==(RangeInt, RangeInt) = default;
};

} // namespace Engine
