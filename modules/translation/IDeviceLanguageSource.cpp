#include "modules/translation/IDeviceLanguageSource.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Languages {

namespace {

class NoDeviceLanguageSource final : public IDeviceLanguageSource {
public:
    DeviceLanguage Language() const override { return DeviceLanguage::Unknown; }
    std::vector<CultureInfo> Cultures() const override { return {}; }
    std::string DefaultLocaleLanguageCode() const override {
        // KestroLanguageTool::GetSystemLanguage() catches this and answers "English".
        throw Engine::NotSupportedException("No device language source is installed.");
    }
};

std::shared_ptr<const IDeviceLanguageSource>& Slot() {
    // Created on first use, so it also works when called while other static objects are being
    // initialised.
    static std::shared_ptr<const IDeviceLanguageSource> slot = std::make_shared<NoDeviceLanguageSource>();
    return slot;
}

} // namespace

const IDeviceLanguageSource& IDeviceLanguageSource::Current() {
    return *Slot();
}

void IDeviceLanguageSource::SetCurrent(std::shared_ptr<const IDeviceLanguageSource> source) {
    if (!source) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'source')");
    // The slot gives up its share of the old source, and a reference from Current() does not keep
    // that source alive.
    Slot() = std::move(source);
}

void IDeviceLanguageSource::Reset() {
    Slot() = std::make_shared<NoDeviceLanguageSource>();
}

} // namespace Kestro::Languages
