/*
 * Finds divisors by trial and moves integers or floats in bounded steps. The divisor searches
 * share Divides, and their counters are 64 bits wide so that stepping past the largest 32-bit
 * value cannot overflow. GetDivisors only wraps WalkDivisors in a lazy sequence, while the GetNext
 * searches run at once and throw when nothing is found.
 */
#include "core/math/MathUtility.h"

#include "core/math/CheckedInt.h"
#include "engine/base/Exceptions.h"

#include <cstdlib>

namespace Kestro::Skyrondel::Utility::Math {
namespace {

bool Divides(std::int64_t candidate, std::int32_t value) { return CheckedRemainder(value, candidate) == 0; }

Engine::Generator<std::int32_t> WalkDivisors(std::int32_t value, std::int32_t min, std::int32_t max) {
    // A range that includes 0 throws DivideByZeroException when the walk gets there.
    for (std::int64_t i = min; i <= max; ++i)
        if (Divides(i, value)) co_yield static_cast<std::int32_t>(i);
}

} // namespace

Utility::Extensions::LazySequence<std::int32_t> MathUtility::GetDivisors(std::int32_t value) {
    return GetDivisors(value, 1, value);
}

Utility::Extensions::LazySequence<std::int32_t> MathUtility::GetDivisors(std::int32_t value, std::int32_t min, std::int32_t max) {
    // The numbers are captured by value, so the sequence does not depend on the caller's
    // variables.
    return Utility::Extensions::LazySequence<std::int32_t>([=] { return WalkDivisors(value, min, max); });
}

std::int32_t MathUtility::GetNextSmallestDivisor(std::int32_t value, std::int32_t divisor) {
    for (std::int64_t d = std::int64_t{divisor} - 1; d >= 1; --d)
        if (Divides(d, value)) return static_cast<std::int32_t>(d);
    throw Engine::Exception(NoDivisorMessage);
}

std::int32_t MathUtility::GetNextBiggerDivisor(std::int32_t value, std::int32_t divisor) {
    for (std::int64_t d = std::int64_t{divisor} + 1; d <= value; ++d)
        if (Divides(d, value)) return static_cast<std::int32_t>(d);
    throw Engine::Exception(NoDivisorMessage);
}

// Both searches must succeed, so a divisor of 1, with nothing below it, throws. A tie goes to the
// smaller one: for 12 and 5 the candidates 4 and 6 are equally near, giving 4.
std::int32_t MathUtility::GetNextDivisor(std::int32_t value, std::int32_t divisor) {
    const std::int32_t smaller = GetNextSmallestDivisor(value, divisor);
    const std::int32_t bigger = GetNextBiggerDivisor(value, divisor);
    return std::int64_t{divisor} - smaller <= std::int64_t{bigger} - divisor ? smaller : bigger;
}

std::int32_t MathUtility::PingPongInt(std::int32_t t, std::int32_t length) {
    const std::int64_t period = 2 * std::int64_t{length};
    // For t 7 and length 5 the period is 10, and 5 - |7 - 5| gives 3, on the way back down. A
    // length of 0 throws DivideByZeroException.
    return ToInt32Checked(length - std::llabs(CheckedRemainder(t, period) - length));
}

std::int32_t MathUtility::RepeatInt(std::int32_t t, std::int32_t length) {
    return static_cast<std::int32_t>(CheckedRemainder(t, length));
}

float MathUtility::MoveTowards(float value, float target, float maxDelta) {
    const float difference = target - value;
    if (std::abs(difference) < maxDelta) return target;
    return value + (difference < 0 ? -1.0f : 1.0f) * maxDelta;
}

std::int32_t MathUtility::MoveTowards(std::int32_t value, std::int32_t target, std::int32_t maxDelta) {
    const std::int64_t difference = std::int64_t{target} - value;
    if (std::llabs(difference) < maxDelta) return target;
    // From 3 towards 10 by 4 gives 7, and the next call returns 10 because only 3 remain.
    return ToInt32Checked(value + (difference < 0 ? -std::int64_t{maxDelta} : std::int64_t{maxDelta}));
}

} // namespace Kestro::Skyrondel::Utility::Math
