#pragma once
// An integer interval stored as its start and length; it ends at start + length.
namespace Engine {

struct RangeInt {
    int start = 0;
    int length = 0;

    constexpr RangeInt() = default;
    constexpr RangeInt(int startValue, int lengthValue) : start(startValue), length(lengthValue) {}
    constexpr int End() const { return start + length; }
    friend constexpr bool operator==(RangeInt, RangeInt) = default;
};

} // namespace Engine
