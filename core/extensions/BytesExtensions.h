#pragma once
// Bytes taken in pairs as UTF-16 code units (low byte first), read back as text.
#include <cstdint>
#include <span>
#include <string>

namespace Kestro::Extensions {

class BytesExtensions {
public:
    // The UTF-8 text of those code units. Throws Engine::ArgumentException for an odd byte
    // count. A lone surrogate becomes U+FFFD, as it would when the text is written to a file.
    static std::string GetString(std::span<const std::uint8_t> bytes);
};

} // namespace Kestro::Extensions
