#pragma once
// The operating system's name as the store logic knows it, and the app store of the device.
// The stores' web addresses are the settings AmazonStoreUrl, AppleStoreUrl, GoogleStoreUrl
// and SteamStoreUrl, read when the entries are first used.
#include <string>
#include <string_view>

namespace Kestro::Helper {

struct AppStoreObject {
    std::string Name;   // the store's short name
    std::string Url;    // the store's web base address
    std::string Scheme; // the link scheme of the store's app
};

class OsAndStoreHelper {
public:
    static constexpr const char* Android = "android";
    static constexpr const char* IOS = "ios";
    static constexpr const char* Windows = "windows";

    static const AppStoreObject& AmazonStore();
    static const AppStoreObject& AppleStore();
    static const AppStoreObject& GoogleStore();
    static const AppStoreObject& SteamStore();

    // Neither Apple's mobile system nor Android: every desktop, this one too, is "windows".
    static std::string OS() { return Windows; }
    // Amazon's store when the device model's name contains "Amazon" (case-sensitive),
    // otherwise Google's.
    static const AppStoreObject& AppStore();
    static const AppStoreObject& AppStoreFor(std::string_view modelName);
};

} // namespace Kestro::Helper
