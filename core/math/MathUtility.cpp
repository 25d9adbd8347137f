#include "core/math/MathUtility.h"

#include "engine/base/Exceptions.h"

#include <cstdlib>

namespace Kestro::Skyrondel::Utility::Math {

std::int32_t MathUtility::PingPongInt(std::int32_t t, std::int32_t length) {
    if (length == 0) throw Engine::DivideByZeroException("Attempted to divide by zero.");
    // 64-bit so that 2 * length cannot overflow.
    const std::int64_t period = 2 * static_cast<std::int64_t>(length);
    return static_cast<std::int32_t>(length - std::llabs(t % period - length));
}

} // namespace Kestro::Skyrondel::Utility::Math
