#pragma once
// Turns the device language, or a store client's language name, into the upper-case
// two-letter code under which the translation texts are kept.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/translation/DeviceLanguage.h"
#include "modules/translation/IDeviceLanguageSource.h"

namespace Kestro::Languages {

class LanguageHelper {
public:
    LanguageHelper() = delete;

    // Device language to code, in insertion order. A few codes are the translation texts'
    // own: Belarusian "BY", Hebrew "IW", Indonesian "IN", Serbo-Croatian "HR".
    static const std::vector<std::pair<DeviceLanguage, std::string>>& Languages();
    // Steam client language name to code, in insertion order.
    static const std::vector<std::pair<std::string, std::string>>& SteamLanguages();

    // "EN" for a language the table lacks.
    static std::string GetLanguageCode(DeviceLanguage language);
    // Exact, case-sensitive name; "EN" when unknown.
    static std::string GetSteamLanguageCode(std::string_view steamLanguage);
    static std::vector<DeviceLanguage> GetAvailableLanguages();
    // Repeats included.
    static std::vector<std::string> GetAvailableLanguageCodes();

    // The first specific culture of the current device source whose English name contains
    // the language's name. The first culture found is kept and returned by every later call,
    // whatever language it passes; while none has been found, each call searches again.
    static std::optional<CultureInfo> GetDefaultCultureInfo(DeviceLanguage language);
    // Forgets the kept culture.
    static void Reset();
};

} // namespace Kestro::Languages
