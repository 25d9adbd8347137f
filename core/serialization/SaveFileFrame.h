#pragma once
// The frame around a save file's cipher text, all little-endian and without a header: the
// signed 64-bit cipher length, the cipher bytes, then the signed 64-bit check value.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Skyrondel::Utility::Serialization {

class SaveFileFrame {
public:
    static std::string Build(std::span<const std::uint8_t> cipher);
    // The cipher bytes of a whole file. A length field that is negative or larger than what
    // the file holds fails with Engine::FormatException naming `path`; a check value other
    // than Encoder::GenerateHash of the cipher with Engine::CryptographicException "Hash mismatch".
    static std::vector<std::uint8_t> ReadCipher(std::string_view fileBytes, const std::string& path);
};

} // namespace Kestro::Skyrondel::Utility::Serialization
