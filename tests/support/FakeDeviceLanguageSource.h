/*
 * Lets a test decide which language, cultures and locale the language tables are told of. The
 * scope object makes a fake, installs it as the current source and resets the source when it ends.
 * A test changes the answers through Fake(); the fields are read on each call, so a change shows
 * from the next one.
 */
#pragma once
// A scripted device for the language tables, installed for one test's lifetime.
#include <memory>
#include <optional>

#include "engine/base/Exceptions.h"
#include "modules/translation/IDeviceLanguageSource.h"

namespace Kestro::Test {

class FakeDeviceLanguageSource final : public Languages::IDeviceLanguageSource {
public:
    Languages::DeviceLanguage language = Languages::DeviceLanguage::English;
    std::vector<Languages::CultureInfo> cultures;
    // No value: reading the locale fails.
    std::optional<std::string> localeLanguageCode;

    Languages::DeviceLanguage Language() const override { return language; }
    std::vector<Languages::CultureInfo> Cultures() const override { return cultures; }
    std::string DefaultLocaleLanguageCode() const override {
        // Only an unset code fails; an empty string is returned like any other answer.
        if (!localeLanguageCode) throw Engine::InvalidOperationException("no locale");
        return *localeLanguageCode;
    }
};

class DeviceLanguageSourceScope {
public:
    DeviceLanguageSourceScope() : fake(std::make_shared<FakeDeviceLanguageSource>()) {
        Languages::IDeviceLanguageSource::SetCurrent(fake);
    }
    ~DeviceLanguageSourceScope() { Languages::IDeviceLanguageSource::Reset(); }
    DeviceLanguageSourceScope(const DeviceLanguageSourceScope&) = delete;
    DeviceLanguageSourceScope& operator=(const DeviceLanguageSourceScope&) = delete;

    // The reference lasts as long as the scope, unless something else still shares the fake.
    FakeDeviceLanguageSource& Fake() { return *fake; }

private:
    std::shared_ptr<FakeDeviceLanguageSource> fake;
};

} // namespace Kestro::Test
