#pragma once
// The maker's own codes for six languages; every other language as LanguageHelper gives it.
#include <string>

#include "modules/translation/DeviceLanguage.h"

namespace Kestro::Languages {

class KestroLanguageHelper {
public:
    KestroLanguageHelper() = delete;

    static std::string GetLanguageCode(DeviceLanguage language);
};

} // namespace Kestro::Languages
