#include "core/crypto/CryptoHelper.h"

#include "core/crypto/Digest.h"
#include "core/crypto/HexText.h"
#include "core/crypto/MD5Helper.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"

#include <chrono>
#include <limits>
#include <random>

namespace Kestro::Crypto {

namespace {

constexpr std::string_view FirstFiller = "quartzmeadows";
constexpr std::string_view SecondFiller = "lanternbrookhills";
constexpr int DrawLimit = 999999;

const auto processStart = std::chrono::steady_clock::now();

// Clock readings that vary from call to call; the digest needs variety, not precision.
float SecondsSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - processStart).count();
}

float FrameDurationSeconds() {
    static auto previous = processStart;
    auto now = std::chrono::steady_clock::now();
    float seconds = std::chrono::duration<float>(now - previous).count();
    previous = now;
    return seconds;
}

} // namespace

std::string CryptoHelper::CreateMD5(std::string_view txt) { return MD5Helper::CalculateHash(BytesOf(txt)); }

std::array<std::uint8_t, 32> CryptoHelper::GetSHA256Hash(std::string_view hashBase) {
    return Sha256Digest(BytesOf(hashBase));
}

std::string CryptoHelper::GetRandomString(int length) {
    if (length < 0 || length > 64)
        throw Engine::ArgumentOutOfRangeException("length must be from 0 to 64, was " + std::to_string(length));
    std::mt19937 freshGenerator{std::random_device{}()};
    std::uniform_int_distribution<int> nonNegative(0, std::numeric_limits<int>::max() - 1);
    std::string seedText =
        Engine::ToText(FrameDurationSeconds() + static_cast<float>(Engine::Random::Range(1, DrawLimit))) +
        std::string(FirstFiller) + Engine::ToText(Engine::Random::Range(1, DrawLimit)) +
        std::string(SecondFiller) + Engine::ToText(SecondsSinceStartup()) +
        Engine::ToText(nonNegative(freshGenerator));
    return ToHex(GetSHA256Hash(seedText)).substr(0, static_cast<std::size_t>(length));
}

} // namespace Kestro::Crypto
