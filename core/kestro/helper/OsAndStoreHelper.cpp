/*
 * Keeps one entry for each of four app stores and picks one by device model. Each store accessor
 * builds its entry through Store on the first call and returns the same object afterwards, so a
 * later change to the address setting is not picked up. AppStore only supplies the device's model
 * name to AppStoreFor.
 */
#include "core/kestro/helper/OsAndStoreHelper.h"

#include "platform/Device.h"
#include "platform/Settings.h"

namespace Kestro::Helper {
namespace {

AppStoreObject Store(const char* name, const char* urlSetting, const char* scheme) {
    return {name, Platform::Settings::Current().Text(urlSetting), scheme};
}

} // namespace

const AppStoreObject& OsAndStoreHelper::AmazonStore() {
    static const AppStoreObject store = Store("amazon", "AmazonStoreUrl", "amzn://");
    return store;
}
const AppStoreObject& OsAndStoreHelper::AppleStore() {
    static const AppStoreObject store = Store("apple", "AppleStoreUrl", "itms-apps://");
    return store;
}
const AppStoreObject& OsAndStoreHelper::GoogleStore() {
    static const AppStoreObject store = Store("google", "GoogleStoreUrl", "market://");
    return store;
}
const AppStoreObject& OsAndStoreHelper::SteamStore() {
    static const AppStoreObject store = Store("steam", "SteamStoreUrl", "steam://");
    return store;
}

const AppStoreObject& OsAndStoreHelper::AppStore() { return AppStoreFor(Platform::Device::ModelName()); }

const AppStoreObject& OsAndStoreHelper::AppStoreFor(std::string_view modelName) {
    // An empty or unknown name falls to Google's entry; Apple's and Steam's are never chosen here.
    return modelName.find("Amazon") != std::string_view::npos ? AmazonStore() : GoogleStore();
}

} // namespace Kestro::Helper
