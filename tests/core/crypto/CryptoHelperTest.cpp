/*
 * Checks the digest helpers against known values, the way each one turns text into bytes before
 * hashing, and the length limits of random hex strings.
 */
#include "core/crypto/CryptoHelper.h"
#include "core/crypto/HexText.h"
#include "core/crypto/MD5Helper.h"
#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

using Kestro::Crypto::CryptoHelper;

namespace {

TEST(CryptoHelperTest, DigestsAreLowerCaseHex) {
    EXPECT_EQ(CryptoHelper::CreateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CryptoHelper::CreateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5Helper::CalculateHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Kestro::Crypto::ToHex(CryptoHelper::GetSHA256Hash("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoHelperTest, OnlyTheAsciiHashReplacesOtherCharacters) {
    // "é" (and a character outside the basic plane) is one "?" for the ASCII hash.
    EXPECT_EQ(MD5Helper::CalculateHash("a\xC3\xA9"), MD5Helper::CalculateHash("a?"));
    // The four UTF-8 bytes form one character, so they become a single "?" and not four.
    EXPECT_EQ(MD5Helper::CalculateHash("\xF0\x9F\x98\x80"), MD5Helper::CalculateHash("?"));
    // CreateMD5 hashes the UTF-8 bytes as they are, so it agrees with the byte overload and
    // differs from the ASCII text hash.
    std::vector<std::uint8_t> utf8{'a', 0xC3, 0xA9};
    EXPECT_EQ(CryptoHelper::CreateMD5("a\xC3\xA9"), MD5Helper::CalculateHash(utf8));
    EXPECT_NE(CryptoHelper::CreateMD5("a\xC3\xA9"), MD5Helper::CalculateHash("a?"));
}

TEST(CryptoHelperTest, RandomStringsAreHexPrefixesOfADigest) {
    EXPECT_EQ(CryptoHelper::GetRandomString(0), "");
    // 64 is the longest request allowed, the hex length of a 32-byte digest; 65 and negative
    // lengths are refused.
    std::string whole = CryptoHelper::GetRandomString(64);
    EXPECT_EQ(whole.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(whole.size(), 64u);
    EXPECT_EQ(CryptoHelper::GetRandomString(7).size(), 7u);
    EXPECT_NE(CryptoHelper::GetRandomString(32), CryptoHelper::GetRandomString(32));
    EXPECT_THROW(CryptoHelper::GetRandomString(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CryptoHelper::GetRandomString(65), Engine::ArgumentOutOfRangeException);
}

} // namespace
