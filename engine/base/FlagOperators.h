/*
 * Gives an enumeration its bitwise operators by casting through std::uint32_t and back, with a
 * HasAny test built on them.
 */
#pragma once
// Bitwise operators for a flag enumeration with a 32-bit unsigned underlying type.
#include <cstdint>

// HasAny needs one shared bit, not all: 0b0011 against 0b0110 leaves 0b0010, so true. Flags of
// zero give false.
#define ENGINE_FLAG_OPERATORS(E)                                                              \
    constexpr E operator|(E a, E b) {                                                         \
        return static_cast<E>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b)); \
    }                                                                                         \
    constexpr E operator&(E a, E b) {                                                         \
        return static_cast<E>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b)); \
    }                                                                                         \
    constexpr bool HasAny(E value, E flags) { return (value & flags) != E{}; }
