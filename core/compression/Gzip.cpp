/*
 * Converts between byte buffers and gzip streams with zlib. Decompress inflates through a fixed
 * chunk and checks the size limit as it goes, while Compress sizes its output up front and
 * deflates in one call. In both, a StreamGuard frees zlib's state on return and on throw.
 */
#include "core/compression/Gzip.h"

#include <zlib.h>

#include <array>
#include <climits>

#include "engine/base/Exceptions.h"

namespace Kestro::Compression {

namespace {

constexpr int GzipWindowBits = 15 + 16; // a gzip header and trailer, not a bare zlib stream

// Ends the stream however the caller leaves.
template <int (*End)(z_streamp)>
struct StreamGuard {
    z_stream& stream;
    ~StreamGuard() { End(&stream); }
};

} // namespace

std::string Gzip::Decompress(std::span<const std::uint8_t> data, std::size_t maxBytes) {
    // avail_in is an unsigned int, so a larger size would be cut short by the cast below.
    if (data.size() > UINT_MAX) throw Engine::OverflowException("The compressed data is too large.");
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) throw Engine::FormatException("The gzip decoder cannot start.");
    // Made only after the init call succeeded, so the end call runs on an initialised stream.
    StreamGuard<inflateEnd> guard{stream};
    // The cast only satisfies the field's type; inflate reads the input and does not write to it.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());

    std::string output;
    std::array<Bytef, 16384> chunk{};
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // Each round offers a fresh output chunk, so no progress means the input ran out before
        // the end of the stream.
        if (status == Z_BUF_ERROR) throw Engine::FormatException("The gzip stream ends early.");
        if (status != Z_OK && status != Z_STREAM_END)
            throw Engine::FormatException("The data is not a valid gzip stream.");
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Tested before appending, so output never grows past the limit. With maxBytes 20000, a
        // full first chunk of 16384 is kept and a second full one would make 32768, so it throws;
        // exactly 20000 passes.
        if (output.size() + produced > maxBytes)
            throw Engine::OverflowException("The decompressed data is larger than " + std::to_string(maxBytes) +
                                            " bytes.");
        output.append(reinterpret_cast<const char*>(chunk.data()), produced);
    }
    return output;
}

std::string Gzip::Compress(std::string_view data) {
    if (data.size() > UINT_MAX) throw Engine::OverflowException("The data is too large to compress.");
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Engine::FormatException("The gzip encoder cannot start.");
    StreamGuard<deflateEnd> guard{stream};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    // deflateBound needs the initialised stream, because the bound depends on its settings and
    // wrapper.
    std::string output(deflateBound(&stream, stream.avail_in), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    // Z_FINISH in a single call must reach the stream end; any other status means the output is
    // incomplete.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw Engine::FormatException("The data cannot be compressed.");
    // The bound is usually larger than the result, so the unused tail is cut off.
    output.resize(stream.total_out);
    return output;
}

} // namespace Kestro::Compression
