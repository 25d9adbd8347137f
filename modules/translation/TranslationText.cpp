/*
 * Keeps the text element of a scene object showing the translation of one key. Start subscribes
 * SetText to the language-loaded event, and OnEnable fills the text at once when a translation is
 * already there. OnDisable and OnDestroy both end the subscription.
 */
#include "modules/translation/TranslationText.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "modules/core/ModuleManager.h"
#include "modules/translation/TranslationModule.h"

using Kestro::Modules::Translation::TranslationModule;

ENGINE_REFLECT(TranslationText, "TranslationText", Engine::ModuleNames::Modules) {
    type.Base<Engine::Behaviour>().Field("Key", &TranslationText::Key).Field("Translation", &TranslationText::Translation);
}

// Removed first so the component is listed once however often it starts.
void TranslationText::Start() {
    Unsubscribe();
    TranslationModule::OnLanguageLoaded().Add(ENGINE_BIND(this, TranslationText, SetText));
}

void TranslationText::OnEnable() {
    auto* module = Kestro::Modules::Core::ModuleManager::GetModule<TranslationModule>();
    if (module && module->IsTranslationLoaded()) SetText();
}

void TranslationText::OnDisable() {
    Unsubscribe();
}

void TranslationText::OnDestroy() {
    Unsubscribe();
}

void TranslationText::SetText() {
    auto* module = Kestro::Modules::Core::ModuleManager::GetModule<TranslationModule>();
    auto* text = GetComponent<Engine::Text>();
    // The event can reach an object that has no text element, or come when no module is found; the
    // text is then left as it is.
    if (!module || !text) return;
    text->SetText(module->GetTranslation(Key));
}

void TranslationText::Unsubscribe() {
    TranslationModule::OnLanguageLoaded().Remove(ENGINE_BIND(this, TranslationText, SetText));
}
