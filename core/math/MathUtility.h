#pragma once
// Whole-number helpers. The remainder is C++'s (and the game's) truncating one: it takes
// the sign of the dividend. Arithmetic is done in 64 bits; a result outside 32 bits throws
// OverflowException and a divisor of 0 DivideByZeroException.
#include "core/extensions/LazySequence.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::Math {

class MathUtility {
public:
    MathUtility() = delete;

    // The divisors of value from 1 to value, ascending.
    static Utility::Extensions::LazySequence<std::int32_t> GetDivisors(std::int32_t value);
    // Every i from min to max, ascending, that divides value; tested only as the walk goes.
    static Utility::Extensions::LazySequence<std::int32_t> GetDivisors(std::int32_t value, std::int32_t min, std::int32_t max);

    // The largest divisor of value below `divisor`, searched downwards from divisor - 1 to 1.
    // Throws Engine::Exception("REEEEEEEEEEEEEEEEEEEEEEEEE") when there is none.
    static std::int32_t GetNextSmallestDivisor(std::int32_t value, std::int32_t divisor);
    // The smallest divisor of value above `divisor`, up to value; the same error when none.
    static std::int32_t GetNextBiggerDivisor(std::int32_t value, std::int32_t divisor);
    // Of the two above, the one nearer to divisor; the smaller on a tie. Their error passes on.
    static std::int32_t GetNextDivisor(std::int32_t value, std::int32_t divisor);

    // length - |(t mod 2*length) - length|: 0, 1, ..., length, ..., 1, 0 as t counts up.
    static std::int32_t PingPongInt(std::int32_t t, std::int32_t length);
    static std::int32_t RepeatInt(std::int32_t t, std::int32_t length); // t mod length

    // The target when it is nearer than maxDelta, else one step of maxDelta towards it (a
    // difference of zero counts as upwards). Never overshoots.
    static float MoveTowards(float value, float target, float maxDelta);
    static std::int32_t MoveTowards(std::int32_t value, std::int32_t target, std::int32_t maxDelta);

    static constexpr const char* NoDivisorMessage = "REEEEEEEEEEEEEEEEEEEEEEEEE";
};

} // namespace Kestro::Skyrondel::Utility::Math
