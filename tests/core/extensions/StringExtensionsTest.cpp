/*
 * Converts UTF-8 text to UTF-16 bytes and back, and scrambles those bytes by XOR with a repeating
 * 28-byte mask. Masking text yields bytes and masking bytes yields text, so the two forms chain
 * into a round trip. The mask is shared static state: the fixture sets a known one before each
 * test and resets it afterwards, and without one it is taken from the settings.
 */
#include "core/extensions/BytesExtensions.h"
#include "core/extensions/StringExtensions.h"
#include "core/crypto/HexText.h"
#include "engine/base/Exceptions.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

using Kestro::Extensions::BytesExtensions;
using Kestro::Extensions::StringExtensions;
using Bytes = std::vector<std::uint8_t>;

namespace {

class StringExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 0x10, 0x11, ... 0x2B: every byte's position is visible in the result.
        std::iota(mask.begin(), mask.end(), std::uint8_t{0x10});
        StringExtensions::SetByteMask(mask);
    }
    void TearDown() override { StringExtensions::Reset(); }

    StringExtensions::ByteMaskArray mask{};
};

TEST_F(StringExtensionsTest, CodeUnitsAreLowByteFirst) {
    EXPECT_EQ(StringExtensions::GetBytes(""), Bytes{});
    EXPECT_EQ(BytesExtensions::GetString(Bytes{}), "");
    EXPECT_EQ(StringExtensions::GetBytes("A"), (Bytes{0x41, 0x00}));
    // U+00E9 is one unit, U+1F600 a surrogate pair.
    EXPECT_EQ(StringExtensions::GetBytes("\xC3\xA9"), (Bytes{0xE9, 0x00}));
    // The pair is D83D DE00; with the low byte of each unit first it becomes 3D D8 00 DE.
    EXPECT_EQ(StringExtensions::GetBytes("\xF0\x9F\x98\x80"), (Bytes{0x3D, 0xD8, 0x00, 0xDE}));
    for (std::string text : {"A", "Hello, w\xC3\xB6rld", "\xF0\x9F\x98\x80!"})
        EXPECT_EQ(BytesExtensions::GetString(StringExtensions::GetBytes(text)), text);
}

TEST_F(StringExtensionsTest, GetStringRejectsOddCountsAndReplacesLoneSurrogates) {
    EXPECT_THROW(BytesExtensions::GetString(Bytes{0x41}), Engine::ArgumentException);
    // D800 opens a pair that 0041 cannot complete, so it alone becomes U+FFFD and the letter after
    // it survives.
    EXPECT_EQ(BytesExtensions::GetString(Bytes{0x00, 0xD8, 0x41, 0x00}), "\xEF\xBF\xBD" "A");
    EXPECT_EQ(BytesExtensions::GetString(Bytes{0x00, 0xDC}), "\xEF\xBF\xBD");
}

TEST_F(StringExtensionsTest, MaskRepeatsEveryTwentyEightBytes) {
    std::string text(15, 'a'); // 30 bytes: mask bytes 0..27, then 0 and 1 again
    Bytes scrambled = StringExtensions::Mask(text);
    ASSERT_EQ(scrambled.size(), 30u);
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        // Each 'a' is the unit 0061, so even positions hold the letter and odd ones zero. Byte 28
        // meets mask byte 0 again: 0x61 ^ 0x10 = 0x71.
        std::uint8_t plain = i % 2 == 0 ? 'a' : 0;
        EXPECT_EQ(scrambled[i], plain ^ mask[i % 28]) << "byte " << i;
    }
}

TEST_F(StringExtensionsTest, ScramblingTwiceGivesTheTextBack) {
    std::string text = "{\"Id\":3,\"Name\":\"Levels\",\"Rows\":[1,2,3]}";
    // The scrambled bytes pass through a UTF-8 string here, which loses nothing as long as no unit
    // turns into a lone surrogate. For ASCII the high byte equals the mask's odd byte, at most
    // 0x2B, well below the surrogate range at 0xD8.
    std::string scrambled = StringExtensions::Mask(StringExtensions::GetBytes(text));
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(StringExtensions::GetBytes(scrambled).size(), StringExtensions::GetBytes(text).size());
    EXPECT_EQ(StringExtensions::Mask(StringExtensions::GetBytes(scrambled)), text);

    Bytes inPlace = StringExtensions::GetBytes("Hi");
    StringExtensions::Mask(std::span<std::uint8_t>(inPlace));
    EXPECT_EQ(inPlace, (Bytes{'H' ^ 0x10, 0x11, 'i' ^ 0x12, 0x13}));
}

TEST(StringExtensionsMask, IsASettingThatMustKeepAsciiValid) {
    StringExtensions::ByteMaskArray surrogateHigh{};
    // Index 5 is odd and so masks a high byte. An ASCII unit would become D9xx, a surrogate that
    // decoding replaces, and the text could not be recovered.
    surrogateHigh[5] = 0xD9;
    EXPECT_THROW(StringExtensions::SetByteMask(surrogateHigh), Engine::ArgumentException);
    EXPECT_THROW(StringExtensions::SetByteMask(std::vector<std::uint8_t>(27)), Engine::ArgumentException);

    // Without a mask set, the first scramble reads the settings.
    auto settingsFile = std::filesystem::path(SKYRONDEL_ASSETS_DIR) / "settings.json";
    Platform::Settings::SetCurrent(Platform::Settings::Load(settingsFile, std::nullopt));
    // Reset drops any mask set earlier, so the next use has to load it; the settings must already
    // be current by then.
    StringExtensions::Reset();
    EXPECT_EQ(StringExtensions::Mask(StringExtensions::Mask("plain")), "plain");
    EXPECT_EQ(Kestro::Crypto::ToHex(StringExtensions::ByteMask()),
              Kestro::Crypto::ToHex(Platform::Settings::Current().HexBytes("ConfigScrambleMask")));
    StringExtensions::Reset();
    Platform::Settings::ResetCurrent();
}

} // namespace
