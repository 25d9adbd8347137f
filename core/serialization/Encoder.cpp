/*
 * Encrypts and decrypts whole buffers in memory with OpenSSL. Encode and Decode both go through
 * RunCipher, which checks the sizes, feeds the input in chunks and lets the final call add or
 * remove the padding. Decode then turns the plain bytes back into text.
 */
#include "core/serialization/Encoder.h"

#include "engine/base/Exceptions.h"

#include <openssl/evp.h>

#include <memory>

namespace Kestro::Skyrondel::Utility::Serialization {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Sizes are in bytes, so 32 means a 256-bit key. The 16 bytes of a CipherValueAttribute lead to
// AES-128.
const EVP_CIPHER* CipherFor(std::size_t keySize) {
    switch (keySize) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw Engine::CryptographicException("Specified key is not a valid size for this algorithm.");
    }
}

// Runs the bytes through AES-CBC in chunks; `encrypt` picks the direction.
std::vector<std::uint8_t> RunCipher(std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                                    std::span<const std::uint8_t> iv, int bufferSize, bool encrypt) {
    // A bufferSize of 0 would leave the loop below at the same offset for ever.
    if (bufferSize < 1)
        throw Engine::ArgumentOutOfRangeException("bufferSize must be positive, was " + std::to_string(bufferSize));
    const EVP_CIPHER* cipher = CipherFor(key.size());
    // OpenSSL receives bare pointers without lengths, so both sizes must be checked before it
    // reads the key and IV.
    if (iv.size() != 16)
        throw Engine::CryptographicException("Specified initialization vector (IV) does not match the block size for this algorithm.");
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw Engine::CryptographicException("The cipher could not be set up.");

    // Padding adds 1 to 16 bytes, so one extra block is enough: 150 bytes become 160, and 160
    // become 176.
    std::vector<std::uint8_t> output(input.size() + 16);
    std::size_t produced = 0;
    for (std::size_t offset = 0; offset < input.size(); offset += static_cast<std::size_t>(bufferSize)) {
        int chunk = static_cast<int>(std::min(input.size() - offset, static_cast<std::size_t>(bufferSize)));
        int written = 0;
        if (EVP_CipherUpdate(context.get(), output.data() + produced, &written, input.data() + offset, chunk) != 1)
            throw Engine::CryptographicException("The cipher failed.");
        // The cipher may hold bytes back, so the output advances by what was written, not by the
        // chunk. Encrypting 150 bytes in chunks of 64 writes 64, 64 and 16, and the final call
        // writes the last 16.
        produced += static_cast<std::size_t>(written);
    }
    int written = 0;
    // When decrypting, this checks and strips the padding. Empty input fails here, since even an
    // empty text encrypts to one full block.
    if (EVP_CipherFinal_ex(context.get(), output.data() + produced, &written) != 1)
        throw Engine::CryptographicException(encrypt ? "The cipher failed." : "Padding is invalid and cannot be removed.");
    output.resize(produced + static_cast<std::size_t>(written));
    return output;
}

} // namespace

std::vector<std::uint8_t> Encoder::Encode(std::string_view text, std::span<const std::uint8_t> key,
                                          std::span<const std::uint8_t> iv, int bufferSize) {
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return RunCipher(bytes, key, iv, bufferSize, true);
}

std::string Encoder::Decode(std::span<const std::uint8_t> encoded, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> iv, int bufferSize) {
    std::vector<std::uint8_t> plain = RunCipher(encoded, key, iv, bufferSize, false);
    std::string text(plain.begin(), plain.end());
    // Encode adds no mark itself; at most one is removed, and only at the start.
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

// SaveFileFrame both writes and compares this value, so a different result would make files
// already saved fail with "Hash mismatch".
std::int64_t Encoder::GenerateHash(std::span<const std::uint8_t>) { return 0; }

} // namespace Kestro::Skyrondel::Utility::Serialization
