/*
 * Decodes in one pass: two bytes make a unit, one or two units make a code point, and that is
 * appended as UTF-8.
 */
#include "core/extensions/BytesExtensions.h"

#include "engine/base/Exceptions.h"

#include <utf8.h>

#include <iterator>

namespace Kestro::Extensions {

namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::string BytesExtensions::GetString(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0)
        throw Engine::ArgumentException("The byte count must be even, was " + std::to_string(bytes.size()));
    std::size_t unitCount = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) -> char32_t { return bytes[2 * i] | bytes[2 * i + 1] << 8; };
    std::string text;
    text.reserve(unitCount);
    for (std::size_t i = 0; i < unitCount; ++i) {
        char32_t unit = unitAt(i);
        char32_t codePoint = unit;
        // The bound on i + 1 keeps a high surrogate in last place from reading past the bytes.
        if (IsHighSurrogate(unit) && i + 1 < unitCount && IsLowSurrogate(unitAt(i + 1))) {
            // For D83D DE00: 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00);
            // Skips the low half, which would otherwise be read again as a lone surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // utf8::append throws on a surrogate code point.
            codePoint = 0xFFFD;
        }
        utf8::append(static_cast<std::uint32_t>(codePoint), std::back_inserter(text));
    }
    return text;
}

} // namespace Kestro::Extensions
