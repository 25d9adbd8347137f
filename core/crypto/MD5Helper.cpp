/*
 * Both overloads end in the same digest-to-hex step. The text one first reduces its input to
 * ASCII, so two texts can share a hash.
 */
#include "core/crypto/MD5Helper.h"

#include "core/crypto/Digest.h"
#include "core/crypto/HexText.h"

#include <utf8.h>

std::string MD5Helper::CalculateHash(std::string_view input) {
    // utf8::next throws on malformed input, so broken sequences are replaced beforehand.
    std::string valid = utf8::replace_invalid(std::string(input));
    std::string ascii;
    ascii.reserve(valid.size());
    for (auto it = valid.begin(); it != valid.end();) {
        std::uint32_t codePoint = utf8::next(it, valid.end());
        ascii.push_back(codePoint < 0x80 ? static_cast<char>(codePoint) : '?');
    }
    return CalculateHash(Kestro::Crypto::BytesOf(ascii));
}

std::string MD5Helper::CalculateHash(std::span<const std::uint8_t> bytes) {
    return Kestro::Crypto::ToHex(Kestro::Crypto::Md5Digest(bytes));
}
