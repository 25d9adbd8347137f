/*
 * Converts between language names and culture codes by walking one fixed table from the top, so
 * the order of its rows decides the answer wherever several rows fit. GetSystemLanguage() asks the
 * installed device source for the language and falls back to the default locale's code, which it
 * resolves with GetLanguageByCode(). Comparisons fold ASCII letters only, and each query ends in
 * an English default instead of a failure.
 */
#include "modules/translation/KestroLanguageTool.h"

#include <algorithm>

#include "modules/translation/IDeviceLanguageSource.h"

namespace {

// Folds by hand rather than with tolower, so the result does not depend on the C locale; bytes
// outside A to Z pass through unchanged.
std::string AsciiLower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return result;
}

std::string AsciiUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); });
    return result;
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& KestroLanguageTool::languages() {
    // Codes must stay lower-case, because GetLanguageByCode() lowers only its input. Row order
    // matters too: "Norwegian" gives "NB" because "nb-no" stands before "nn-no", and putting a new
    // row first for a name or a two-letter prefix changes the answers for it.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"af-za", "Afrikaans"},
        {"sq-al", "Albanian"},
        {"ar-dz", "Arabic"}, {"ar-bh", "Arabic"}, {"ar-eg", "Arabic"}, {"ar-iq", "Arabic"},
        {"ar-jo", "Arabic"}, {"ar-kw", "Arabic"}, {"ar-lb", "Arabic"}, {"ar-ly", "Arabic"},
        {"ar-ma", "Arabic"}, {"ar-om", "Arabic"}, {"ar-qa", "Arabic"}, {"ar-sa", "Arabic"},
        {"ar-sy", "Arabic"}, {"ar-tn", "Arabic"}, {"ar-ae", "Arabic"}, {"ar-ye", "Arabic"},
        {"hy-am", "Armenian"},
        {"cy-az-az", "Azeri"}, {"lt-az-az", "Azeri"},
        {"eu-es", "Basque"},
        {"be-by", "Belarusian"},
        {"bg-bg", "Bulgarian"},
        {"ca-es", "Catalan"},
        {"zh-cn", "Chinese"}, {"zh-hk", "Chinese"}, {"zh-mo", "Chinese"}, {"zh-sg", "Chinese"},
        {"zh-tw", "Chinese"}, {"zh-chs", "Chinese"}, {"zh-cht", "Chinese"},
        {"hr-hr", "Croatian"},
        {"cs-cz", "Czech"},
        {"da-dk", "Danish"},
        {"div-mv", "Dhivehi"},
        {"nl-be", "Dutch"}, {"nl-nl", "Dutch"},
        {"en-au", "English"}, {"en-bz", "English"}, {"en-ca", "English"}, {"en-cb", "English"},
        {"en-ie", "English"}, {"en-jm", "English"}, {"en-nz", "English"}, {"en-ph", "English"},
        {"en-za", "English"}, {"en-tt", "English"}, {"en-gb", "English"}, {"en-us", "English"},
        {"en-zw", "English"},
        {"et-ee", "Estonian"},
        {"fo-fo", "Faroese"},
        {"fa-ir", "Farsi"},
        {"fi-fi", "Finnish"},
        {"fr-be", "French"}, {"fr-ca", "French"}, {"fr-fr", "French"}, {"fr-lu", "French"},
        {"fr-mc", "French"}, {"fr-ch", "French"},
        {"gl-es", "Galician"},
        {"ka-ge", "Georgian"},
        {"de-at", "German"}, {"de-de", "German"}, {"de-li", "German"}, {"de-lu", "German"},
        {"de-ch", "German"},
        {"el-gr", "Greek"},
        {"gu-in", "Gujarati"},
        {"he-il", "Hebrew"},
        {"hi-in", "Hindi"},
        {"hu-hu", "Hungarian"},
        {"is-is", "Icelandic"},
        {"id-id", "Indonesian"},
        {"it-it", "Italian"}, {"it-ch", "Italian"},
        {"ja-jp", "Japanese"},
        {"kn-in", "Kannada"},
        {"kk-kz", "Kazakh"},
        {"ko-kr", "Korean"},
        {"ky-kz", "Kyrgyz"},
        {"lv-lv", "Latvian"},
        {"lt-lt", "Lithuanian"},
        {"mk-mk", "Macedonian"},
        {"ms-bn", "Malay"}, {"ms-my", "Malay"},
        {"mr-in", "Marathi"},
        {"mn-mn", "Mongolian"},
        {"nb-no", "Norwegian"}, {"nn-no", "Norwegian"},
        {"pl-pl", "Polish"},
        {"pt-br", "Portuguese"}, {"pt-pt", "Portuguese"},
        {"pa-in", "Punjabi"},
        {"ro-ro", "Romanian"},
        {"ru-ru", "Russian"},
        {"sa-in", "Sanskrit"},
        {"cy-sr-sp", "Serbian"}, {"lt-sr-sp", "Serbian"},
        {"sk-sk", "Slovak"},
        {"sl-si", "Slovenian"},
        {"es-ar", "Spanish"}, {"es-bo", "Spanish"}, {"es-cl", "Spanish"}, {"es-co", "Spanish"},
        {"es-cr", "Spanish"}, {"es-do", "Spanish"}, {"es-ec", "Spanish"}, {"es-sv", "Spanish"},
        {"es-gt", "Spanish"}, {"es-hn", "Spanish"}, {"es-mx", "Spanish"}, {"es-ni", "Spanish"},
        {"es-pa", "Spanish"}, {"es-py", "Spanish"}, {"es-pe", "Spanish"}, {"es-pr", "Spanish"},
        {"es-es", "Spanish"}, {"es-uy", "Spanish"}, {"es-ve", "Spanish"},
        {"sw-ke", "Swahili"},
        {"sv-fi", "Swedish"}, {"sv-se", "Swedish"},
        {"syr-sy", "Syriac"},
        {"ta-in", "Tamil"},
        {"tt-ru", "Tatar"},
        {"te-in", "Telugu"},
        {"th-th", "Thai"},
        {"tr-tr", "Turkish"},
        {"uk-ua", "Ukrainian"},
        {"ur-pk", "Urdu"},
        {"cy-uz-uz", "Uzbek"}, {"lt-uz-uz", "Uzbek"},
        {"vi-vn", "Vietnamese"},
    };
    return table;
}

std::string KestroLanguageTool::GetSystemLanguage() {
    using Kestro::Languages::DeviceLanguage;
    using Kestro::Languages::IDeviceLanguageSource;
    const IDeviceLanguageSource& device = IDeviceLanguageSource::Current();
    const DeviceLanguage language = device.Language();
    if (language == DeviceLanguage::Unknown) {
        // The source throws when it cannot read the locale, and the empty source does so on every
        // call, so with nothing installed the result is "English".
        try {
            // Goes through the table, so a locale code of "de" comes back as "German" and a code
            // the table lacks as "English".
            return GetLanguageByCode(device.DefaultLocaleLanguageCode());
        } catch (...) {
            return "English";
        }
    }
    const std::string_view name = Kestro::Languages::DeviceLanguageName(language);
    // For a one-word name find gives npos and substr keeps it whole. "Chinese (Simplified)"
    // becomes "Chinese", the only form of that name the table holds.
    return std::string(name.substr(0, name.find(' ')));
}

std::string KestroLanguageTool::GetCodeByLanguage(std::string_view language) {
    // Lowered once here, while each row's name is lowered in the loop, so "GERMAN" and "german"
    // both match "German".
    const std::string wanted = AsciiLower(language);
    // The whole name must match, not a part of it. "german" stops at "de-at", whose first two
    // characters give "DE".
    for (const auto& [code, name] : languages())
        if (AsciiLower(name) == wanted) return AsciiUpper(code.substr(0, 2));
    // Also the answer for an empty name, since no row has one.
    return "EN";
}

std::string KestroLanguageTool::GetLanguageByCode(std::string_view code) {
    // An empty code names no language; as a prefix it would match the first entry.
    if (code.empty()) return "English";
    // Every culture code is longer than two characters, so an exact match is never found
    // before a prefix match: one walk for both.
    const std::string wanted = AsciiLower(code.substr(0, 2));
    // Only the first two characters count: "DE-CH" is cut and lowered to "de" and stops at
    // "de-at", giving "German". A single letter works as a shorter prefix, so "d" stops at "da-dk"
    // and gives "Danish".
    for (const auto& [known, name] : languages())
        if (known.starts_with(wanted)) return name;
    // Reached when no row starts with the prefix, as with "xx".
    return "English";
}
