#pragma once
// Bytes as hexadecimal text and back: digests are shown this way, and keys and masks are
// kept this way in the settings file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Crypto {

// Two digits per byte, in order, without separators.
std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase = false);

// The bytes of a text of exactly 2 x byteCount hexadecimal digits (either case). Throws
// Engine::FormatException naming `what` (never echoing the text, which may be a key).
std::vector<std::uint8_t> ParseHex(std::string_view hex, std::size_t byteCount, std::string_view what);

} // namespace Kestro::Crypto
