/*
 * Computes MD5, SHA-256 and SHA-512 through one template, which each public function calls with
 * its OpenSSL algorithm and digest size.
 */
#include "core/crypto/Digest.h"

#include "engine/base/Exceptions.h"

#include <openssl/evp.h>

namespace Kestro::Crypto {

namespace {

// Size must equal the algorithm's digest size: EVP_Digest writes the whole digest into the array
// before the length comparison can notice a mismatch.
template <std::size_t Size>
std::array<std::uint8_t, Size> Compute(const EVP_MD* algorithm, std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, Size> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, algorithm, nullptr) != 1 ||
        length != Size)
        throw Engine::CryptographicException(std::string("Digest failed: ") + EVP_MD_get0_name(algorithm));
    return digest;
}

} // namespace

std::array<std::uint8_t, 16> Md5Digest(std::span<const std::uint8_t> bytes) {
    return Compute<16>(EVP_md5(), bytes);
}

std::array<std::uint8_t, 32> Sha256Digest(std::span<const std::uint8_t> bytes) {
    return Compute<32>(EVP_sha256(), bytes);
}

std::array<std::uint8_t, 64> Sha512Digest(std::span<const std::uint8_t> bytes) {
    return Compute<64>(EVP_sha512(), bytes);
}

} // namespace Kestro::Crypto
