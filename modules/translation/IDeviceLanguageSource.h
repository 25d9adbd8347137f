#pragma once
// The device facts the language tables read: the device language, the platform's culture
// list and the operating system's default locale. The tables are static, so they reach the
// source through one process-wide slot; with nothing installed they see an unknown language,
// no cultures and no default locale.
#include <memory>
#include <string>
#include <vector>

#include "modules/translation/DeviceLanguage.h"

namespace Kestro::Languages {

struct CultureInfo {
    std::string Name;        // "de-DE"
    std::string EnglishName; // "German (Germany)"
    bool IsNeutralCulture = false;

    bool operator==(const CultureInfo&) const = default;
};

class IDeviceLanguageSource {
public:
    virtual ~IDeviceLanguageSource() = default;

    virtual DeviceLanguage Language() const = 0;
    // Every culture the platform knows, in the platform's order.
    virtual std::vector<CultureInfo> Cultures() const = 0;
    // The language code of the operating system's default locale ("de"); throws when the
    // locale cannot be read.
    virtual std::string DefaultLocaleLanguageCode() const = 0;

    static const IDeviceLanguageSource& Current();
    static void SetCurrent(std::shared_ptr<const IDeviceLanguageSource> source);
    // Back to the empty source.
    static void Reset();
};

} // namespace Kestro::Languages
