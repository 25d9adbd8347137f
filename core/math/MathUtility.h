#pragma once
// Whole-number helpers. The remainder is C++'s (and the game's) truncating one: it takes
// the sign of the dividend.
#include <cstdint>

namespace Kestro::Skyrondel::Utility::Math {

class MathUtility {
public:
    MathUtility() = delete;

    // length - |(t mod 2*length) - length|: 0, 1, ..., length, ..., 1, 0 as t counts up.
    // Throws DivideByZeroException for a length of 0.
    static std::int32_t PingPongInt(std::int32_t t, std::int32_t length);
};

} // namespace Kestro::Skyrondel::Utility::Math
