#pragma once
// gzip streams for downloads that arrive compressed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Kestro::Compression {

class Gzip {
public:
    Gzip() = delete;

    // The decompressed bytes of one gzip stream. Throws Engine::FormatException when the data
    // is no complete gzip stream and Engine::OverflowException once the output would pass
    // maxBytes, so a small reply cannot expand without bound.
    static std::string Decompress(std::span<const std::uint8_t> data, std::size_t maxBytes);
    // A gzip stream of the bytes.
    static std::string Compress(std::string_view data);
};

} // namespace Kestro::Compression
