#include "core/crypto/HexText.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Crypto {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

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

std::vector<std::uint8_t> ParseHex(std::string_view hex, std::size_t byteCount, std::string_view what) {
    auto fail = [&]() {
        throw Engine::FormatException(std::string(what) + " must be " + std::to_string(byteCount * 2) +
                                      " hexadecimal digits");
    };
    if (hex.size() != byteCount * 2) fail();
    std::vector<std::uint8_t> bytes(byteCount);
    for (std::size_t i = 0; i < byteCount; ++i) {
        int high = DigitValue(hex[2 * i]);
        int low = DigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) fail();
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}

} // namespace Kestro::Crypto
