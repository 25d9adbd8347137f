#pragma once
// The platform's MD5, SHA-256 and SHA-512 digests (OpenSSL EVP).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Kestro::Crypto {

std::array<std::uint8_t, 16> Md5Digest(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, 32> Sha256Digest(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, 64> Sha512Digest(std::span<const std::uint8_t> bytes);

// The bytes of a text, for digesting it.
inline std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace Kestro::Crypto
