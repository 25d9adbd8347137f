#pragma once
// Translates between culture codes ("de-at") and English language names ("German"), and
// names the system's language. A component without instance data: everything is static.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KestroLanguageTool {
public:
    // Lower-case culture code to English language name, in insertion order.
    static const std::vector<std::pair<std::string, std::string>>& languages();

    static std::string systemLanguage() { return GetSystemLanguage(); }
    // The device language's name, cut at its first space; for an unknown device language,
    // the name of the default locale's language code, or "English" when that cannot be read.
    static std::string GetSystemLanguage();
    // The first culture code of that language (names compared lower-cased), its first two
    // characters upper-cased ("Azeri" gives "CY"); "EN" when the table lacks the name.
    static std::string GetCodeByLanguage(std::string_view language);
    // Looks at the code's first two characters: the language of the first culture code equal
    // to them or starting with them ("lt" gives "Azeri"); "English" when none does.
    static std::string GetLanguageByCode(std::string_view code);
};
