#include "core/extensions/StringExtensions.h"

#include "core/crypto/HexText.h"
#include "core/extensions/BytesExtensions.h"
#include "engine/base/Exceptions.h"

#include <utf8.h>

#include <optional>

namespace Kestro::Extensions {

namespace {

std::optional<StringExtensions::ByteMaskArray>& CurrentMask() {
    static std::optional<StringExtensions::ByteMaskArray> mask;
    return mask;
}

bool KeepsAsciiValid(std::uint8_t highByte) {
    return !(highByte >= 0xD8 && highByte <= 0xDF) && highByte < 0xFE;
}

} // namespace

std::vector<std::uint8_t> StringExtensions::GetBytes(std::string_view str) {
    std::string valid = utf8::replace_invalid(std::string(str));
    std::u16string units = utf8::utf8to16(valid);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::vector<std::uint8_t> StringExtensions::Mask(std::string_view str) {
    std::vector<std::uint8_t> bytes = GetBytes(str);
    ApplyMask(bytes);
    return bytes;
}

std::string StringExtensions::Mask(std::span<std::uint8_t> bytes) {
    ApplyMask(bytes);
    return BytesExtensions::GetString(bytes);
}

std::string StringExtensions::Mask(std::vector<std::uint8_t>&& bytes) {
    return Mask(std::span<std::uint8_t>(bytes));
}

void StringExtensions::ApplyMask(std::span<std::uint8_t> bytes) {
    const ByteMaskArray& mask = ByteMask();
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= mask[i % ByteMaskLength];
}

const StringExtensions::ByteMaskArray& StringExtensions::ByteMask() {
    const auto& mask = CurrentMask();
    if (!mask) throw Engine::InvalidOperationException("The configuration scramble mask has not been set");
    return *mask;
}

void StringExtensions::SetByteMask(const ByteMaskArray& mask) {
    for (std::size_t i = 1; i < ByteMaskLength; i += 2) {
        if (!KeepsAsciiValid(mask[i]))
            throw Engine::ArgumentException("The configuration scramble mask's byte " + std::to_string(i) +
                                            " would turn text into invalid UTF-16");
    }
    CurrentMask() = mask;
}

void StringExtensions::SetByteMaskFromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes = Crypto::ParseHex(hex, ByteMaskLength, "ConfigScrambleMask");
    ByteMaskArray mask;
    std::copy(bytes.begin(), bytes.end(), mask.begin());
    SetByteMask(mask);
}

void StringExtensions::Reset() { CurrentMask().reset(); }

} // namespace Kestro::Extensions
