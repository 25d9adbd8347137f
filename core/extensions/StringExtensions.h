#pragma once
// A text as its 16-bit code units (low byte first), and the configuration scramble: those
// bytes XOR-ed with a repeating 28-byte mask. The mask is the setting "ConfigScrambleMask",
// read on first use.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Extensions {

class StringExtensions {
public:
    static constexpr std::size_t ByteMaskLength = 28;
    using ByteMaskArray = std::array<std::uint8_t, ByteMaskLength>;

    // The text without a leading UTF-8 byte-order mark (servers may send one).
    static std::string_view WithoutByteOrderMark(std::string_view text);

    // The UTF-16 code units of a UTF-8 text, low byte first (2 bytes per unit). Invalid
    // UTF-8 sequences count as U+FFFD.
    static std::vector<std::uint8_t> GetBytes(std::string_view str);

    // GetBytes(str) scrambled with the mask.
    static std::vector<std::uint8_t> Mask(std::string_view str);
    // Scrambles the bytes in place and returns them read as text (BytesExtensions::GetString).
    static std::string Mask(std::span<std::uint8_t> bytes);
    static std::string Mask(std::vector<std::uint8_t>&& bytes);

    // The mask in use, read from the current settings when none is set.
    static const ByteMaskArray& ByteMask();
    // Refuses (Engine::ArgumentException) a mask of another length than 28 or one that would
    // turn ASCII text into invalid UTF-16: the scrambled text is stored as text, so every
    // high byte must stay outside the surrogates (D8-DF) and FE-FF.
    static void SetByteMask(std::span<const std::uint8_t> mask);
    // Forgets the mask, so the next use reads the settings again (for tests).
    static void Reset();

private:
    static void ApplyMask(std::span<std::uint8_t> bytes);
};

} // namespace Kestro::Extensions
