/*
 * Turns raw file bytes into valid UTF-8. DecodeText chooses by the leading bytes: a UTF-16 mark
 * leads to FromUtf16, and everything else is repaired as UTF-8.
 */
#include "core/fileManagement/TextDecoding.h"

#include <utf8.h>

#include <cstdint>

namespace Kestro::Skyrondel::Utility::FileManagement {
namespace {

constexpr std::uint32_t Replacement = 0xFFFD;

std::string FromUtf16(const std::string& bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> std::uint32_t {
        // Needs i + 1 within the bytes. The unsigned casts keep values above 0x7F from turning
        // negative before the shift.
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        // A high surrogate counts only with a complete low one after it: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600.
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            // A lone surrogate must be replaced, because utf8::append throws on one.
            code = Replacement;
        }
        utf8::append(static_cast<char32_t>(code), std::back_inserter(out));
    }
    if (i < bytes.size()) utf8::append(static_cast<char32_t>(Replacement), std::back_inserter(out)); // odd last byte
    return out;
}

} // namespace

std::string DecodeText(const std::string& bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        return FromUtf16(bytes, false);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF)
        return FromUtf16(bytes, true);
    std::string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), Replacement);
    return valid;
}

} // namespace Kestro::Skyrondel::Utility::FileManagement
