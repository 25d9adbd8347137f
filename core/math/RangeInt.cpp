/*
 * Does integer interval arithmetic in 64 bits and narrows at the end, so that an overflow is
 * caught rather than wrapped.
 */
#include "core/math/RangeInt.h"

#include "core/math/CheckedInt.h"
#include "engine/base/Random.h"

namespace Kestro::Skyrondel::Utility::Math {

std::int32_t RangeInt::Length() const { return ToInt32Checked(std::int64_t{end} - start); }

std::int32_t RangeInt::GetRandom(bool includeEnd) const {
    // The engine's draw leaves out its upper bound, so including end means passing end + 1; an end
    // of 2147483647 then throws.
    const std::int32_t upper = ToInt32Checked(std::int64_t{end} + (includeEnd ? 1 : 0));
    return Engine::Random::Range(start, upper);
}

RangeInt::operator Engine::RangeInt() const { return {start, Length()}; }

namespace {
std::int64_t EndOf(Engine::RangeInt range) { return std::int64_t{range.start} + range.length; }
} // namespace

std::int32_t RangeIntExtension::GetMean(Engine::RangeInt range) {
    // Start -4 with length 1 gives (-4 + -3) / 2 = -3.
    return ToInt32Checked((range.start + EndOf(range)) / 2);
}

bool RangeIntExtension::Contains(Engine::RangeInt range, std::int32_t value) {
    return range.start <= value && value <= EndOf(range);
}

} // namespace Kestro::Skyrondel::Utility::Math
