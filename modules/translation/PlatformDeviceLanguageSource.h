#pragma once
// The device facts the language tables read, from the platform: the device language from
// the locale's language code. The desktop has no culture list, so there are no cultures.
#include <string_view>

#include "modules/translation/IDeviceLanguageSource.h"

namespace Kestro::Languages {

class PlatformDeviceLanguageSource final : public IDeviceLanguageSource {
public:
    DeviceLanguage Language() const override;
    std::vector<CultureInfo> Cultures() const override { return {}; }
    std::string DefaultLocaleLanguageCode() const override;

    // The device language of a two-letter (or three-letter) language code, in any case;
    // Unknown for a code no device language has.
    static DeviceLanguage FromLanguageCode(std::string_view code);
    // Makes this the source the language tables read.
    static void Install();
};

} // namespace Kestro::Languages
