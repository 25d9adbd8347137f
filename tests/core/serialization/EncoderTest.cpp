/*
 * Checks the encryption of save text and the binary frame around it, first against a file made by
 * another tool and then on edge cases. Encoder turns text into padded 16-byte blocks and back, and
 * SaveFileFrame puts a length in front of them and a check value behind. Fixed keys and texts keep
 * the results repeatable.
 */
#include "core/serialization/Encoder.h"
#include "core/serialization/SaveFileFrame.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WholeFile.h"

#include <gtest/gtest.h>

using namespace Kestro::Skyrondel::Utility::Serialization;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The key and IV the fixture script passes to openssl.
const Bytes FixtureKey{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
const Bytes FixtureIv{0xf0, 0xe1, 0xd2, 0xc3, 0xb4, 0xa5, 0x96, 0x87, 0x78, 0x69, 0x5a, 0x4b, 0x3c, 0x2d, 0x1e, 0x0f};

std::string FixtureFile(const char* name) {
    return *Engine::ReadWholeFile(std::string(SKYRONDEL_TEST_DATA_DIR) + "/savedata/" + name);
}

TEST(EncoderTest, MatchesAnIndependentlyMadeFile) {
    std::string json = FixtureFile("fixture.json");
    std::string file = FixtureFile("fixture.sav");
    // The same cipher bytes are compared in both directions, framed and read back, so an error
    // that Build and ReadCipher shared would still show against the file.
    Bytes cipher = Encoder::Encode(json, FixtureKey, FixtureIv, 64);
    EXPECT_EQ(SaveFileFrame::Build(cipher), file);
    EXPECT_EQ(SaveFileFrame::ReadCipher(file, "fixture.sav"), cipher);
    EXPECT_EQ(Encoder::Decode(cipher, FixtureKey, FixtureIv, 64), json);
}

TEST(EncoderTest, ChunkSizeDoesNotChangeTheBytes) {
    std::string text(1000, 'q');
    // The text is now 1004 bytes, padded to 1008. Counted in bytes, chunks of 7 end at 1001,
    // between the two bytes of the accented letter, so a chunk edge must not disturb it.
    text += "\xC3\xA9nd";
    Bytes whole = Encoder::Encode(text, FixtureKey, FixtureIv, 4096);
    EXPECT_EQ(whole.size() % 16, 0u);
    for (int bufferSize : {1, 7, 64})
        EXPECT_EQ(Encoder::Encode(text, FixtureKey, FixtureIv, bufferSize), whole) << bufferSize;
    EXPECT_EQ(Encoder::Decode(whole, FixtureKey, FixtureIv, 3), text);
    // Padding is added even to an empty text, which gives one whole block.
    EXPECT_EQ(Encoder::Encode("", FixtureKey, FixtureIv, 64).size(), 16u);
    EXPECT_THROW(Encoder::Encode(text, FixtureKey, FixtureIv, 0), Engine::ArgumentOutOfRangeException);
}

TEST(EncoderTest, WrongKeysAndBadSizesFailAsCipherErrors) {
    Bytes cipher = Encoder::Encode("{\"I\":1}", FixtureKey, FixtureIv, 64);
    Bytes otherKey = FixtureKey;
    // One flipped bit garbles the decrypted block, and the padding check catches it. With other
    // inputs garbled bytes could happen to look like valid padding, so these values should stay
    // fixed.
    otherKey[0] ^= 0x80;
    try {
        Encoder::Decode(cipher, otherKey, FixtureIv, 64);
        FAIL() << "no error";
    } catch (const Engine::CryptographicException& e) {
        EXPECT_STREQ(e.what(), "Padding is invalid and cannot be removed.");
    }
    // An empty cipher is refused because even empty text has a padding block.
    EXPECT_THROW(Encoder::Decode(Bytes{}, FixtureKey, FixtureIv, 64), Engine::CryptographicException);
    EXPECT_THROW(Encoder::Encode("x", Bytes(15), FixtureIv, 64), Engine::CryptographicException);
    EXPECT_THROW(Encoder::Encode("x", FixtureKey, Bytes(8), 64), Engine::CryptographicException);
    EXPECT_EQ(Encoder::GenerateHash(cipher), 0);
    EXPECT_EQ(Encoder::GenerateHash(Bytes{}), 0);
}

TEST(SaveFileFrameTest, LengthAndCheckValueAreBoundedAndChecked) {
    Bytes cipher(32, 0xAB);
    std::string file = SaveFileFrame::Build(cipher);
    ASSERT_EQ(file.size(), 8u + 32u + 8u);
    // The length 32 is 0x20, lowest byte first. The explicit size 8 keeps the zero bytes, which
    // would otherwise end the string.
    EXPECT_EQ(file.substr(0, 8), std::string("\x20\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(file.substr(40), std::string(8, '\0'));

    std::string badCheck = file;
    badCheck.back() = 1;
    try {
        SaveFileFrame::ReadCipher(badCheck, "f");
        FAIL() << "no error";
    } catch (const Engine::CryptographicException& e) {
        EXPECT_STREQ(e.what(), "Hash mismatch");
    }

    std::string huge = file;
    huge[7] = 0x7F; // a length near 2^63
    std::string negative = file;
    // Sets the top bit of the last length byte, which is the sign of a signed 64-bit number.
    negative[7] = static_cast<char>(0x80);
    std::string oneTooLong = file;
    // Claims 33 bytes where 32 are followed by the check value. The cut to 20 bytes below leaves
    // 12 cipher bytes for a claimed 32, and the empty string has no length at all.
    oneTooLong[0] = 33;
    for (const std::string& damaged : {huge, negative, oneTooLong, file.substr(0, 20), std::string()})
        EXPECT_THROW(SaveFileFrame::ReadCipher(damaged, "f"), Engine::FormatException);
}

} // namespace
