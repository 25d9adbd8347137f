#pragma once
#include <bit>
#include <cstdint>

namespace Kestro::Extensions {

class IntExtension {
public:
    IntExtension() = delete;
    // Set bits of the 32-bit two's-complement form: CountBits(-1) is 32.
    static constexpr std::int32_t CountBits(std::int32_t value) { return std::popcount(static_cast<std::uint32_t>(value)); }
};

} // namespace Kestro::Extensions
