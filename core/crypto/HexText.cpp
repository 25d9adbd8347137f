/*
 * Indexes a digit table with the high half of each byte, then the low half, so 0x3C gives "3c".
 */
#include "core/crypto/HexText.h"

namespace Kestro::Crypto {

std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

} // namespace Kestro::Crypto
