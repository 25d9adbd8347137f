#pragma once
// The languages a device can report, as the language tables know them. The platform layer
// maps the user's locale onto one of these.
#include <string_view>

namespace Kestro::Languages {

enum class DeviceLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Unknown,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
};

// The language's English name as the platform spells it ("German", "Chinese (Simplified)");
// "Unknown" for Unknown and for a value outside the enumeration.
std::string_view DeviceLanguageName(DeviceLanguage language);

} // namespace Kestro::Languages
