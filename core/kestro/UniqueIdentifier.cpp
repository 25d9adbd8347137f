#include "core/kestro/UniqueIdentifier.h"

#include "core/crypto/Digest.h"
#include "core/crypto/HexText.h"
#include "engine/base/Random.h"
#include "platform/Device.h"
#include "platform/PlainPreferences.h"

#include <ctime>

namespace Kestro {
namespace {

std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

std::string UniqueIdentifier::LoadIdentifier() {
    return Platform::PlainPreferences::Shared().GetString(PreferenceKey, "");
}

void UniqueIdentifier::SaveIdentifier(const std::string& identifier) {
    auto& preferences = Platform::PlainPreferences::Shared();
    preferences.SetString(PreferenceKey, identifier);
    preferences.Save();
}

void UniqueIdentifier::DeleteIdentifier() {
    auto& preferences = Platform::PlainPreferences::Shared();
    if (!preferences.HasKey(PreferenceKey)) return;
    preferences.DeleteKey(PreferenceKey);
    preferences.Save();
}

std::string UniqueIdentifier::GetUniqueDeviceIdentifier(bool hash, const std::string& salt) {
    std::string identifier = LoadIdentifier();
    if (!identifier.empty()) return identifier;
    identifier = GenerateNewIdentifier(hash, salt);
    SaveIdentifier(identifier);
    return identifier;
}

std::string UniqueIdentifier::GenerateNewIdentifier(bool hash, const std::string& salt) {
    constexpr int DrawLimit = 99999999;
    const std::string first = std::to_string(Engine::Random::Range(1, DrawLimit));
    const std::string second = std::to_string(Engine::Random::Range(1, DrawLimit));
    const std::string text = Platform::Device::UniqueIdentifier() + "|" + Platform::Device::ModelName() + "|" +
                             Platform::Device::OperatingSystem() + "|" + LocalDateTime() + "|" + first + second + "|" + salt;
    if (!hash) return text;
    return Crypto::ToHex(Crypto::Sha512Digest(Crypto::BytesOf(text)), true);
}

} // namespace Kestro
