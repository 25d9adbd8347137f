#include "core/kestro/helper/Uid.h"

#include <limits>

namespace KestroCore::Kestro::Helper {
namespace {
std::int64_t instances = 0;
} // namespace

const KestroCore::Helper::MathUtilities::Permutation& Uid::Permutation() {
    static const KestroCore::Helper::MathUtilities::Permutation permutation(std::numeric_limits<std::int32_t>::max());
    return permutation;
}

std::int64_t Uid::Instances() { return instances; }

// Counting past the permutation's length would start over; the count is kept in 64 bits and
// taken modulo the length so the first 2147483647 identifiers are all different.
Uid::Uid() : id(Permutation().GetPermutatedIndex(static_cast<std::int32_t>(instances % Permutation().Len()))) {
    ++instances;
}

} // namespace KestroCore::Kestro::Helper
