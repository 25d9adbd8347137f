#pragma once
// Greatest common factors and pseudo-random permutations of the indices 0 .. Len - 1.
#include <cstdint>
#include <vector>

namespace KestroCore::Helper {

class MathUtilities {
public:
    MathUtilities() = delete;

    static void Swap(std::int32_t& a, std::int32_t& b);
    // Euclid's algorithm; z2 = 0 throws Engine::DivideByZeroException.
    static std::int32_t GetGreatestCommonFactor(std::int32_t z1, std::int32_t z2);

    class Permutation {
    public:
        // The arithmetic form: index i maps to (Mul * (i + Init)) mod Len, with Mul coprime
        // to Len (1 when no other candidate is), so that every index maps to another.
        // A length of 0 or less throws Engine::ArgumentOutOfRangeException.
        explicit Permutation(std::int32_t len);
        // The shuffled form: Sequence is 0 .. len - 1 shuffled; the second argument is unused.
        Permutation(std::int32_t len, bool ignore);

        std::int32_t Len() const { return len; }
        std::int32_t Init() const { return init; }
        std::int32_t Mul() const { return mul; }
        const std::vector<std::int32_t>& Sequence() const { return sequence; }

        // Computed in 64 bits, so large lengths neither wrap nor repeat.
        std::int32_t GetPermutatedIndex(std::int32_t i) const;
        // Sequence[i]; outside it Engine::IndexOutOfRangeException.
        std::int32_t GetPermutatedIndexAlt(std::int32_t i) const;

        // A permutation with chosen numbers, for tests.
        static Permutation Arithmetic(std::int32_t len, std::int32_t init, std::int32_t mul);

    private:
        Permutation() = default;
        std::int32_t len = 0;
        std::int32_t init = 0;
        std::int32_t mul = 0;
        std::vector<std::int32_t> sequence;
    };
};

} // namespace KestroCore::Helper
