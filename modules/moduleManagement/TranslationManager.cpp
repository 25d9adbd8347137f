#include "modules/moduleManagement/TranslationManager.h"

#include "modules/core/ModuleManager.h"

namespace Kestro::Skyrondel::Utility::ModuleManagement {

using Modules::Translation::TranslationModule;

Engine::EventToken TranslationManager::AddModuleFinished(std::function<void()> listener) {
    return TranslationModule::OnLanguageLoaded().Add(std::move(listener));
}

void TranslationManager::RemoveModuleFinished(Engine::EventToken token) {
    TranslationModule::OnLanguageLoaded().Remove(token);
}

// The stored or built-in texts load before registration starts the server check, so
// Done waits for the load that follows the check.
TranslationModule* TranslationManager::CreateModule(Engine::GameObject& object, const AppData& appData) {
    auto* module = object.AddComponent<TranslationModule>();
    SetModule(module);
    module->SetTranslationModule(appData.apiKey, TranslationVersion, false, FallbackLanguage);
    module->LoadLanguageData();
    Kestro::Modules::Core::ModuleManager::RegisterModule<TranslationModule>(module);
    return module;
}

} // namespace Kestro::Skyrondel::Utility::ModuleManagement
