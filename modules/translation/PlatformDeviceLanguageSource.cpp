/*
 * Maps the platform's locale language code to a DeviceLanguage through a fixed table. Language
 * sends the platform's code through FromLanguageCode, while DefaultLocaleLanguageCode hands the
 * same code on unmapped. Install registers a shared instance as the current source.
 */
#include "modules/translation/PlatformDeviceLanguageSource.h"

#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "platform/Device.h"

namespace Kestro::Languages {

namespace {

using L = DeviceLanguage;

// ISO 639 codes; the old codes of Hebrew ("iw") and Indonesian ("in") too, and every code
// of the languages the tables call Serbo-Croatian and Norwegian.
constexpr std::array<std::pair<std::string_view, DeviceLanguage>, 47> Codes{{
    {"af", L::Afrikaans}, {"ar", L::Arabic},     {"eu", L::Basque},     {"be", L::Belarusian},
    {"bg", L::Bulgarian}, {"ca", L::Catalan},    {"zh", L::Chinese},    {"cs", L::Czech},
    {"da", L::Danish},    {"nl", L::Dutch},      {"en", L::English},    {"et", L::Estonian},
    {"fo", L::Faroese},   {"fi", L::Finnish},    {"fr", L::French},     {"de", L::German},
    {"el", L::Greek},     {"he", L::Hebrew},     {"iw", L::Hebrew},     {"hu", L::Hungarian},
    {"is", L::Icelandic}, {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},
    {"ja", L::Japanese},  {"ko", L::Korean},     {"lv", L::Latvian},    {"lt", L::Lithuanian},
    {"no", L::Norwegian}, {"nb", L::Norwegian},  {"nn", L::Norwegian},  {"pl", L::Polish},
    {"pt", L::Portuguese}, {"ro", L::Romanian},  {"ru", L::Russian},    {"sh", L::SerboCroatian},
    {"hr", L::SerboCroatian}, {"sr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian}, {"es", L::Spanish},    {"sv", L::Swedish},    {"th", L::Thai},
    {"tr", L::Turkish},   {"uk", L::Ukrainian},  {"vi", L::Vietnamese},
}};

} // namespace

DeviceLanguage PlatformDeviceLanguageSource::Language() const {
    // Nothing is cached here: the platform is asked on each call.
    return FromLanguageCode(Platform::Device::Language());
}

std::string PlatformDeviceLanguageSource::DefaultLocaleLanguageCode() const {
    return Platform::Device::Language();
}

DeviceLanguage PlatformDeviceLanguageSource::FromLanguageCode(std::string_view code) {
    std::string lower(code);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 have where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole code has to match: "EN" is lowered and gives English, but "en-US" equals no entry
    // and ends as Unknown. Keep the array's declared size equal to its number of entries, since a
    // spare slot would have an empty key and match an empty code.
    for (const auto& [known, language] : Codes)
        if (known == lower) return language;
    return DeviceLanguage::Unknown;
}

void PlatformDeviceLanguageSource::Install() {
    IDeviceLanguageSource::SetCurrent(std::make_shared<PlatformDeviceLanguageSource>());
}

} // namespace Kestro::Languages
