#pragma once
// A service module that serves the texts of the current language by key.
#include <string>

#include "modules/core/IModule.h"

namespace Kestro::Modules::Translation {

class ITranslationModule : public Core::IModule {
public:
    virtual std::string GetTranslation(const std::string& key) = 0;
    virtual void ChangeLanguage(const std::string& languageCode) = 0;
};

} // namespace Kestro::Modules::Translation
