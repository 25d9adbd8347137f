/*
 * Maps each device language to its English name through one switch. The names are more than
 * display text: KestroLanguageTool looks them up in its own table, and LanguageHelper searches for
 * them inside the platform's culture names, so changing a spelling here changes what those two
 * find.
 */
#include "modules/translation/DeviceLanguage.h"

namespace Kestro::Languages {

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them.
std::string_view DeviceLanguageName(DeviceLanguage language) {
    // There is no default label, which lets compilers warn when a new enumerator has no case here.
    switch (language) {
    case DeviceLanguage::Afrikaans: return "Afrikaans";
    case DeviceLanguage::Arabic: return "Arabic";
    case DeviceLanguage::Basque: return "Basque";
    case DeviceLanguage::Belarusian: return "Belarusian";
    case DeviceLanguage::Bulgarian: return "Bulgarian";
    case DeviceLanguage::Catalan: return "Catalan";
    case DeviceLanguage::Chinese: return "Chinese";
    case DeviceLanguage::Czech: return "Czech";
    case DeviceLanguage::Danish: return "Danish";
    case DeviceLanguage::Dutch: return "Dutch";
    case DeviceLanguage::English: return "English";
    case DeviceLanguage::Estonian: return "Estonian";
    case DeviceLanguage::Faroese: return "Faroese";
    case DeviceLanguage::Finnish: return "Finnish";
    case DeviceLanguage::French: return "French";
    case DeviceLanguage::German: return "German";
    case DeviceLanguage::Greek: return "Greek";
    case DeviceLanguage::Hebrew: return "Hebrew";
    case DeviceLanguage::Hungarian: return "Hungarian";
    case DeviceLanguage::Icelandic: return "Icelandic";
    case DeviceLanguage::Indonesian: return "Indonesian";
    case DeviceLanguage::Italian: return "Italian";
    case DeviceLanguage::Japanese: return "Japanese";
    case DeviceLanguage::Korean: return "Korean";
    case DeviceLanguage::Latvian: return "Latvian";
    case DeviceLanguage::Lithuanian: return "Lithuanian";
    case DeviceLanguage::Norwegian: return "Norwegian";
    case DeviceLanguage::Polish: return "Polish";
    case DeviceLanguage::Portuguese: return "Portuguese";
    case DeviceLanguage::Romanian: return "Romanian";
    case DeviceLanguage::Russian: return "Russian";
    case DeviceLanguage::SerboCroatian: return "Serbo-Croatian";
    case DeviceLanguage::Slovak: return "Slovak";
    case DeviceLanguage::Slovenian: return "Slovenian";
    case DeviceLanguage::Spanish: return "Spanish";
    case DeviceLanguage::Swedish: return "Swedish";
    case DeviceLanguage::Thai: return "Thai";
    case DeviceLanguage::Turkish: return "Turkish";
    case DeviceLanguage::Ukrainian: return "Ukrainian";
    case DeviceLanguage::Unknown: return "Unknown";
    case DeviceLanguage::Vietnamese: return "Vietnamese";
    // The space before the bracket matters: KestroLanguageTool::GetSystemLanguage() cuts there and
    // gets "Chinese", while LanguageHelper::GetDefaultCultureInfo() searches for the whole text,
    // bracket included.
    case DeviceLanguage::ChineseSimplified: return "Chinese (Simplified)";
    case DeviceLanguage::ChineseTraditional: return "Chinese (Traditional)";
    }
    // Reached only by a number cast to the enumeration that matches no case.
    return "Unknown";
}

} // namespace Kestro::Languages
