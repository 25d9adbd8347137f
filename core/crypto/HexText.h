#pragma once
// Bytes as hexadecimal text: digests are shown this way.
#include <cstdint>
#include <span>
#include <string>

namespace Kestro::Crypto {

// Two digits per byte, in order, without separators.
std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase = false);

} // namespace Kestro::Crypto
