/*
 * Wraps cipher bytes for the file and unwraps them again: an 8-byte length, the cipher, then an
 * 8-byte check value, both numbers little-endian. Build and ReadCipher must agree on this layout,
 * so 32 cipher bytes make a file of 48.
 */
#include "core/serialization/SaveFileFrame.h"

#include "core/serialization/Encoder.h"
#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Serialization {

namespace {

constexpr std::size_t FieldSize = 8;

void AppendInt64(std::string& out, std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < FieldSize; ++i) out.push_back(static_cast<char>(bits >> (8 * i) & 0xFF));
}

std::int64_t ReadInt64(std::string_view bytes, std::size_t offset) {
    std::uint64_t bits = 0;
    // The byte is made unsigned before it is widened; where char is signed, FF would otherwise
    // fill all the higher bits.
    for (std::size_t i = 0; i < FieldSize; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[offset + i])) << (8 * i);
    return static_cast<std::int64_t>(bits);
}

} // namespace

std::string SaveFileFrame::Build(std::span<const std::uint8_t> cipher) {
    std::string out;
    out.reserve(cipher.size() + 2 * FieldSize);
    AppendInt64(out, static_cast<std::int64_t>(cipher.size()));
    out.append(reinterpret_cast<const char*>(cipher.data()), cipher.size());
    AppendInt64(out, Encoder::GenerateHash(cipher));
    return out;
}

std::vector<std::uint8_t> SaveFileFrame::ReadCipher(std::string_view fileBytes, const std::string& path) {
    // Must come before the subtraction below, which would wrap round for a file under 16 bytes.
    if (fileBytes.size() < 2 * FieldSize)
        throw Engine::FormatException("The save file " + path + " is damaged: it holds only " +
                                      std::to_string(fileBytes.size()) + " bytes");
    std::int64_t length = ReadInt64(fileBytes, 0);
    std::size_t room = fileBytes.size() - 2 * FieldSize;
    // The length comes from the file, so it is checked before it is used as a size: with 48 bytes
    // there is room for 32, and 33 or -1 is refused.
    if (length < 0 || static_cast<std::uint64_t>(length) > room)
        throw Engine::FormatException("The save file " + path + " is damaged: its length field says " +
                                      std::to_string(length) + " bytes, but it holds " + std::to_string(room));
    auto size = static_cast<std::size_t>(length);
    const auto* start = reinterpret_cast<const std::uint8_t*>(fileBytes.data()) + FieldSize;
    std::vector<std::uint8_t> cipher(start, start + size);
    // The check value is read right after the cipher, at 8 + 32 = 40 in that example; the room
    // check keeps this read inside the file.
    if (ReadInt64(fileBytes, FieldSize + size) != Encoder::GenerateHash(cipher))
        throw Engine::CryptographicException("Hash mismatch");
    return cipher;
}

} // namespace Kestro::Skyrondel::Utility::Serialization
