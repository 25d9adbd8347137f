#pragma once
// Text to AES-CBC cipher bytes (PKCS#7 padding, UTF-8 without byte-order mark) and back.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Skyrondel::Utility::Serialization {

class Encoder {
public:
    // The key's length picks AES-128, -192 or -256; the IV is 16 bytes. The text moves
    // through the cipher bufferSize bytes at a time, which does not change the result.
    // Throws Engine::CryptographicException for a bad key or IV size (the message never
    // shows either) and Engine::ArgumentOutOfRangeException for a bufferSize below 1.
    static std::vector<std::uint8_t> Encode(std::string_view text, std::span<const std::uint8_t> key,
                                            std::span<const std::uint8_t> iv, int bufferSize);
    // The reverse; a leading byte-order mark is dropped. A wrong key or damaged cipher
    // text fails as a rule with "Padding is invalid and cannot be removed."
    static std::string Decode(std::span<const std::uint8_t> encoded, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> iv, int bufferSize);
    // The check value of the file frame: 0 for every buffer, and the only value a reader accepts.
    static std::int64_t GenerateHash(std::span<const std::uint8_t> buffer);
};

} // namespace Kestro::Skyrondel::Utility::Serialization
