/*
 * Looks up two-letter codes for device languages and Steam language names in two fixed tables, and
 * finds a platform culture for a device language. The code look-ups walk their table from the top
 * and fall back to "EN". The culture search is the only part with changing state: it reads the
 * installed IDeviceLanguageSource and keeps its first hit in one shared slot until Reset(),
 * without any locking.
 */
#include "modules/translation/LanguageHelper.h"

namespace Kestro::Languages {

namespace {

// Returns a reference, so that GetDefaultCultureInfo() and Reset() change the one shared value.
std::optional<CultureInfo>& DefaultCultureInfo() {
    static std::optional<CultureInfo> defaultCultureInfo;
    return defaultCultureInfo;
}

} // namespace

const std::vector<std::pair<DeviceLanguage, std::string>>& LanguageHelper::Languages() {
    using enum DeviceLanguage;
    // Several languages may share a code: the three Chinese rows all give "ZH", and Unknown gives
    // "EN" like English. A code therefore does not lead back to a single language.
    static const std::vector<std::pair<DeviceLanguage, std::string>> languages = {
        {Afrikaans, "AF"},
        {Arabic, "AR"},
        {Basque, "EU"},
        {Belarusian, "BY"},
        {Bulgarian, "BG"},
        {Catalan, "CA"},
        {Chinese, "ZH"},
        {Czech, "CS"},
        {Danish, "DA"},
        {Dutch, "NL"},
        {English, "EN"},
        {Estonian, "ET"},
        {Faroese, "FO"},
        {Finnish, "FI"},
        {French, "FR"},
        {German, "DE"},
        {Greek, "EL"},
        {Hebrew, "IW"},
        {Hungarian, "HU"},
        {Icelandic, "IS"},
        {Indonesian, "IN"},
        {Italian, "IT"},
        {Japanese, "JA"},
        {Korean, "KO"},
        {Latvian, "LV"},
        {Lithuanian, "LT"},
        {Norwegian, "NO"},
        {Polish, "PL"},
        {Portuguese, "PT"},
        {Romanian, "RO"},
        {Russian, "RU"},
        {SerboCroatian, "HR"},
        {Slovak, "SK"},
        {Slovenian, "SL"},
        {Spanish, "ES"},
        {Swedish, "SV"},
        {Thai, "TH"},
        {Turkish, "TR"},
        {Ukrainian, "UK"},
        {Unknown, "EN"},
        {Vietnamese, "VI"},
        {ChineseSimplified, "ZH"},
        {ChineseTraditional, "ZH"},
    };
    return languages;
}

const std::vector<std::pair<std::string, std::string>>& LanguageHelper::SteamLanguages() {
    // Keys are compared exactly as written, so "German" misses "german" and falls back to "EN".
    // Both "schinese" and "tchinese" lead to "ZH".
    static const std::vector<std::pair<std::string, std::string>> steamLanguages = {
        {"arabic", "AR"},
        {"bulgarian", "BG"},
        {"schinese", "ZH"},
        {"tchinese", "ZH"},
        {"czech", "CS"},
        {"danish", "DA"},
        {"dutch", "NL"},
        {"english", "EN"},
        {"finnish", "FI"},
        {"french", "FR"},
        {"german", "DE"},
        {"greek", "EL"},
        {"hungarian", "HU"},
        {"italian", "IT"},
        {"japanese", "JA"},
        {"koreana", "KO"},
        {"norwegian", "NO"},
        {"polish", "PL"},
        {"portuguese", "PT"},
        {"romanian", "RO"},
        {"russian", "RU"},
        {"spanish", "ES"},
        {"swedish", "SV"},
        {"thai", "TH"},
        {"turkish", "TR"},
        {"ukrainian", "UK"},
    };
    return steamLanguages;
}

std::string LanguageHelper::GetLanguageCode(DeviceLanguage language) {
    for (const auto& [known, code] : Languages())
        if (known == language) return code;
    // The table has a row for every enumerator, so only a value outside the enumeration gets here.
    return "EN";
}

std::string LanguageHelper::GetSteamLanguageCode(std::string_view steamLanguage) {
    for (const auto& [name, code] : SteamLanguages())
        if (name == steamLanguage) return code;
    return "EN";
}

std::vector<DeviceLanguage> LanguageHelper::GetAvailableLanguages() {
    std::vector<DeviceLanguage> result;
    for (const auto& entry : Languages()) result.push_back(entry.first);
    return result;
}

std::vector<std::string> LanguageHelper::GetAvailableLanguageCodes() {
    std::vector<std::string> result;
    // Follows the same row order as GetAvailableLanguages(), so equal indexes in the two lists
    // belong together. Dropping repeats here would break that pairing.
    for (const auto& entry : Languages()) result.push_back(entry.second);
    return result;
}

std::optional<CultureInfo> LanguageHelper::GetDefaultCultureInfo(DeviceLanguage language) {
    auto& defaultCultureInfo = DefaultCultureInfo();
    // Once a culture is kept, neither the language passed nor the installed source is looked at
    // again.
    if (!defaultCultureInfo) {
        const std::string_view name = DeviceLanguageName(language);
        for (const CultureInfo& culture : IDeviceLanguageSource::Current().Cultures()) {
            // A case-sensitive substring test: "German" is found in "German (Germany)". Neutral
            // cultures are skipped because they name a language without a region. When several
            // cultures fit, the platform's order decides.
            if (!culture.IsNeutralCulture && culture.EnglishName.find(name) != std::string::npos) {
                // Copied, because the list being walked is a temporary that ends with the loop.
                defaultCultureInfo = culture;
                break;
            }
        }
    }
    // Empty when nothing matched, so callers must check before using it.
    return defaultCultureInfo;
}

void LanguageHelper::Reset() {
    // Installing another device source does not clear this slot, so call this afterwards to have
    // the new source searched.
    DefaultCultureInfo().reset();
}

} // namespace Kestro::Languages
