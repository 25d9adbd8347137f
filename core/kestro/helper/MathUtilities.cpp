/*
 * Computes greatest common factors and uses them to build index permutations. A Permutation has
 * two forms: the arithmetic one keeps only init and mul and computes each index on demand, while
 * the shuffled one stores the whole sequence. GetPermutatedIndex belongs to the first form and
 * GetPermutatedIndexAlt to the second. The factor matters because a mul sharing a factor with len
 * would send several indices to the same place.
 */
#include "core/kestro/helper/MathUtilities.h"

#include "core/math/CheckedInt.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

#include <utility>

namespace KestroCore::Helper {
namespace {

using Kestro::Skyrondel::Utility::Math::CheckedRemainder;

void RequirePositive(std::int32_t len) {
    if (len <= 0)
        throw Engine::ArgumentOutOfRangeException("A permutation needs at least one index.", "len", std::to_string(len));
}

bool Coprime(std::int32_t a, std::int32_t b) { return MathUtilities::GetGreatestCommonFactor(a, b) == 1; }

bool HasCoprimeIn(std::int32_t from, std::int32_t toExclusive, std::int32_t len) {
    for (std::int32_t candidate = from; candidate < toExclusive; ++candidate)
        if (Coprime(candidate, len)) return true;
    return false;
}

} // namespace

void MathUtilities::Swap(std::int32_t& a, std::int32_t& b) { std::swap(a, b); }

std::int32_t MathUtilities::GetGreatestCommonFactor(std::int32_t z1, std::int32_t z2) {
    std::int64_t a = z1, b = z2;
    // For 12 and 18 the pair becomes 18 and 12, then 12 and 6; 6 divides 12, so the result is 6.
    while (CheckedRemainder(a, b) != 0) {
        const std::int64_t r = CheckedRemainder(a, b);
        a = b;
        b = r;
    }
    return static_cast<std::int32_t>(b);
}

MathUtilities::Permutation::Permutation(std::int32_t len) : len(len) {
    RequirePositive(len);
    init = Engine::Random::Range(0, len - 1);
    if (len > 4) {
        // The first coprime candidate is small, so this test is quick; without one (6 has
        // only 3 and 4 to offer) the draw below would never end.
        if (!HasCoprimeIn(3, len - 1, len)) {
            // Multiplying by 1 leaves a plain rotation by init, which still hits every index once.
            mul = 1;
            return;
        }
        do mul = Engine::Random::Range(3, len - 1);
        while (!Coprime(mul, len));
    } else {
        // 1 is always coprime, so this ends; 2 for a length of 4 would map two indices alike.
        do mul = Engine::Random::Range(1, len);
        while (!Coprime(mul, len));
    }
}

// Leaves init and mul at 0; memory grows with len, unlike the arithmetic form.
MathUtilities::Permutation::Permutation(std::int32_t len, bool) : len(len) {
    RequirePositive(len);
    for (std::int32_t i = 0; i < len; ++i) sequence.push_back(i);
    for (std::int32_t j = 0; j < len; ++j) std::swap(sequence[j], sequence[Engine::Random::Range(0, len)]);
}

// Only len is checked; the caller must pass a mul coprime to len to keep the indices distinct.
MathUtilities::Permutation MathUtilities::Permutation::Arithmetic(std::int32_t len, std::int32_t init, std::int32_t mul) {
    RequirePositive(len);
    Permutation permutation;
    permutation.len = len;
    permutation.init = init;
    permutation.mul = mul;
    return permutation;
}

std::int32_t MathUtilities::Permutation::GetPermutatedIndex(std::int32_t i) const {
    // With len 5, init 1 and mul 3, the indices 0 to 4 give 3, 1, 4, 2, 0.
    const std::int64_t product = std::int64_t{mul} * (std::int64_t{i} + init);
    return static_cast<std::int32_t>(CheckedRemainder(product, len));
}

std::int32_t MathUtilities::Permutation::GetPermutatedIndexAlt(std::int32_t i) const {
    if (i < 0 || i >= static_cast<std::int32_t>(sequence.size())) throw Engine::IndexOutOfRangeException();
    return sequence[static_cast<std::size_t>(i)];
}

} // namespace KestroCore::Helper
