#pragma once
// MD5 and SHA-256 of texts, and random hexadecimal strings.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestro::Crypto {

class CryptoHelper {
public:
    // MD5 of the text's UTF-8 bytes, 32 lower-case hexadecimal digits.
    static std::string CreateMD5(std::string_view txt);
    // SHA-256 of the text's UTF-8 bytes.
    static std::array<std::uint8_t, 32> GetSHA256Hash(std::string_view hashBase);
    // `length` lower-case hexadecimal digits (0 to 64) of a SHA-256 digest of clock readings
    // and random draws. Throws Engine::ArgumentOutOfRangeException for other lengths.
    static std::string GetRandomString(int length);
};

} // namespace Kestro::Crypto
