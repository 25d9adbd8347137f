/*
 * Checks that gzip text survives a round trip, and that decompression stops with distinct errors
 * for output over the caller's cap and for input that isn't a complete gzip stream.
 */
#include "core/compression/Gzip.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace {

using Kestro::Compression::Gzip;

// Views the string without copying, so a temporary argument is valid only until the end of the
// full expression.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(GzipTest, RoundTripsTextUpToTheCapExactly) {
    const std::string text = "{\"content\":{\"en\":{\"play\":\"Play \xC3\xA4\"}}}";
    EXPECT_EQ(Gzip::Decompress(Bytes(Gzip::Compress(text)), text.size()), text);
    EXPECT_EQ(Gzip::Decompress(Bytes(Gzip::Compress("")), 0), "");
}

TEST(GzipTest, RefusesOutputPastTheCap) {
    const std::string large(1 << 20, ' '); // a megabyte that compresses to about a kilobyte
    const std::string compressed = Gzip::Compress(large);
    ASSERT_LT(compressed.size(), 4096u);
    // One byte below the real size is enough to fail; a cap equal to the size passes above.
    EXPECT_THROW(Gzip::Decompress(Bytes(compressed), large.size() - 1), Engine::OverflowException);
}

TEST(GzipTest, PlainAndBrokenStreamsAreFormatErrors) {
    const std::string compressed = Gzip::Compress("some text that is long enough to cut");
    for (const std::string& data : {std::string("[]"), std::string(), compressed.substr(0, compressed.size() / 2)}) {
        SCOPED_TRACE(data.size());
        EXPECT_THROW(Gzip::Decompress(Bytes(data), 1024), Engine::FormatException);
    }
}

} // namespace
