#pragma once
// The module manager of the translation module: creates, sets up and registers it, and
// turns its first announced language load after the set-up into Done.
#include "modules/moduleManagement/ModuleManager.h"
#include "modules/translation/TranslationModule.h"

namespace Kestro::Skyrondel::Utility::ModuleManagement {

class TranslationManager : public ModuleManager<TranslationManager, Modules::Translation::TranslationModule> {
public:
    static constexpr const char* TranslationVersion = "0.1.0";
    static constexpr const char* FallbackLanguage = "en";

    // Listeners of the module's language-loaded event: each runs at the next load only.
    Engine::EventToken AddModuleFinished(std::function<void()> listener) override;
    void RemoveModuleFinished(Engine::EventToken token) override;
    Modules::Translation::TranslationModule* CreateModule(Engine::GameObject& object, const AppData& appData) override;

private:
    friend class Singletons::Singleton<TranslationManager>;
    TranslationManager() = default;
};

} // namespace Kestro::Skyrondel::Utility::ModuleManagement
