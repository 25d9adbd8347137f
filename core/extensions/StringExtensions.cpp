/*
 * Turns text into UTF-16 bytes and scrambles bytes by XOR with a repeating mask. Both Mask
 * directions go through ApplyMask, and since XOR undoes itself, the mask that scrambled the bytes
 * also restores them. The mask is shared by the whole process: ByteMask loads it on demand and
 * SetByteMask checks it before storing.
 */
#include "core/extensions/StringExtensions.h"

#include "core/extensions/BytesExtensions.h"
#include "engine/base/Exceptions.h"
#include "platform/Settings.h"

#include <utf8.h>

#include <algorithm>
#include <optional>

namespace Kestro::Extensions {

namespace {

std::optional<StringExtensions::ByteMaskArray>& CurrentMask() {
    static std::optional<StringExtensions::ByteMaskArray> mask;
    return mask;
}

bool KeepsAsciiValid(std::uint8_t highByte) {
    // An ASCII unit has a zero high byte, so its scrambled high byte is the mask byte itself:
    // 0x0041 under 0xD8 becomes 0xD8xx, a surrogate.
    return !(highByte >= 0xD8 && highByte <= 0xDF) && highByte < 0xFE;
}

} // namespace

std::string_view StringExtensions::WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.starts_with(mark)) text.remove_prefix(mark.size());
    return text;
}

std::vector<std::uint8_t> StringExtensions::GetBytes(std::string_view str) {
    // Repair comes first because utf8to16 throws on invalid UTF-8.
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
    // The explicit span selects the overload above; moving the vector on would call this one
    // again.
    return Mask(std::span<std::uint8_t>(bytes));
}

void StringExtensions::ApplyMask(std::span<std::uint8_t> bytes) {
    const ByteMaskArray& mask = ByteMask();
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= mask[i % ByteMaskLength];
}

const StringExtensions::ByteMaskArray& StringExtensions::ByteMask() {
    // SetByteMask stores a mask or throws, so the dereference below has a value.
    if (!CurrentMask()) SetByteMask(Platform::Settings::Current().HexBytes("ConfigScrambleMask"));
    return *CurrentMask();
}

void StringExtensions::SetByteMask(std::span<const std::uint8_t> mask) {
    if (mask.size() != ByteMaskLength)
        throw Engine::ArgumentException("The configuration scramble mask must be 28 bytes, was " +
                                        std::to_string(mask.size()));
    // Odd positions mask the high bytes. The even mask length keeps this true on every repeat:
    // byte 29 uses mask[1].
    for (std::size_t i = 1; i < ByteMaskLength; i += 2) {
        if (!KeepsAsciiValid(mask[i]))
            throw Engine::ArgumentException("The configuration scramble mask's byte " + std::to_string(i) +
                                            " would turn text into invalid UTF-16");
    }
    ByteMaskArray accepted;
    std::copy(mask.begin(), mask.end(), accepted.begin());
    // Stored after all checks, so a refused mask leaves the former one in use.
    CurrentMask() = accepted;
}

void StringExtensions::Reset() { CurrentMask().reset(); }

} // namespace Kestro::Extensions
