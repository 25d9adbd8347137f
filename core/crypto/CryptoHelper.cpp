/*
 * Hashes texts by handing their bytes to the MD5 and SHA-256 helpers, and builds random
 * hexadecimal strings on top of the same SHA-256 path. GetRandomString joins clock readings,
 * random draws and two fixed fillers into one text, then returns the front of its digest.
 */
#include "core/crypto/CryptoHelper.h"

#include "core/crypto/Digest.h"
#include "core/crypto/HexText.h"
#include "core/crypto/MD5Helper.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/time/Time.h"

#include <limits>
#include <random>

namespace Kestro::Crypto {

namespace {

constexpr std::string_view FirstFiller = "quartzmeadows";
constexpr std::string_view SecondFiller = "lanternbrookhills";
constexpr int DrawLimit = 999999;

} // namespace

std::string CryptoHelper::CreateMD5(std::string_view txt) { return MD5Helper::CalculateHash(BytesOf(txt)); }

std::array<std::uint8_t, 32> CryptoHelper::GetSHA256Hash(std::string_view hashBase) {
    return Sha256Digest(BytesOf(hashBase));
}

std::string CryptoHelper::GetRandomString(int length) {
    // A 32-byte digest gives 64 hexadecimal digits, which sets the upper limit.
    if (length < 0 || length > 64)
        throw Engine::ArgumentOutOfRangeException("length must be from 0 to 64, was " + std::to_string(length));
    std::mt19937 freshGenerator{std::random_device{}()};
    std::uniform_int_distribution<int> nonNegative(0, std::numeric_limits<int>::max() - 1);
    std::string seedText =
        Engine::ToText(Engine::Time::DeltaTime() + static_cast<float>(Engine::Random::Range(1, DrawLimit))) +
        std::string(FirstFiller) + Engine::ToText(Engine::Random::Range(1, DrawLimit)) +
        std::string(SecondFiller) + Engine::ToText(Engine::Time::RealtimeSinceStartup()) +
        Engine::ToText(nonNegative(freshGenerator));
    // Length 8 keeps the first 8 digits, and length 0 gives an empty string.
    return ToHex(GetSHA256Hash(seedText)).substr(0, static_cast<std::size_t>(length));
}

} // namespace Kestro::Crypto
