#pragma once
// 32-bit sums and differences that wrap around as the game's counters always have,
// instead of overflowing into undefined behaviour.
#include <cstdint>

namespace Kestro::Skyrondel {

inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace Kestro::Skyrondel
