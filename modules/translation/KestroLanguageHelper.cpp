/*
 * Overrides the language code for six languages with country-like codes, such as "CZ" where
 * LanguageHelper gives "CS", and passes every other value on, so unknown ones end as "EN".
 */
#include "modules/translation/KestroLanguageHelper.h"

#include "modules/translation/LanguageHelper.h"

namespace Kestro::Languages {

std::string KestroLanguageHelper::GetLanguageCode(DeviceLanguage language) {
    switch (language) {
    case DeviceLanguage::Czech: return "CZ";
    case DeviceLanguage::Danish: return "DK";
    case DeviceLanguage::Greek: return "GR";
    case DeviceLanguage::Portuguese: return "BR";
    case DeviceLanguage::Swedish: return "SE";
    case DeviceLanguage::Vietnamese: return "VN";
    default: return LanguageHelper::GetLanguageCode(language);
    }
}

} // namespace Kestro::Languages
