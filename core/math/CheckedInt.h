#pragma once
// 32-bit integer arithmetic done in 64 bits and checked on the way back, so an overflow is
// an error instead of undefined behaviour.
#include "engine/base/Exceptions.h"

#include <cstdint>
#include <limits>

namespace Kestro::Skyrondel::Utility::Math {

inline std::int32_t ToInt32Checked(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw Engine::OverflowException();
    return static_cast<std::int32_t>(value);
}

// The remainder of truncating division (the sign of the dividend); a divisor of 0 throws
// DivideByZeroException.
inline std::int64_t CheckedRemainder(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == 0) throw Engine::DivideByZeroException();
    if (divisor == -1) return 0; // INT64_MIN % -1 is undefined
    return dividend % divisor;
}

} // namespace Kestro::Skyrondel::Utility::Math
