/*
 * Shows a random loading message and the word for loading, both translated. Awake finds the two
 * texts and registers a listener; when a language is loaded, the texts are filled and a routine
 * registers again a frame later. The token records whether a listener is pending, with 0 for none.
 */
#include "screens/ui/LoadingMessageDisplay.h"

#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "modules/moduleManagement/TranslationManager.h"

#include <fmt/format.h>

using Kestro::Skyrondel::UI::LoadingMessageDisplay;

ENGINE_REFLECT(LoadingMessageDisplay, "Kestro.Skyrondel.UI.LoadingMessageDisplay", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("messageCount", &LoadingMessageDisplay::messageCount);
}

namespace Kestro::Skyrondel::UI {

using Utility::ModuleManagement::TranslationManager;

void LoadingMessageDisplay::Awake() {
    if (Engine::GameObject* parent = GetGameObject()->Parent()) {
        // The order under the parent decides the roles: the first text takes the message, the
        // second the loading word. With fewer texts the missing Ref stays empty and is skipped
        // later.
        auto texts = parent->GetComponentsInChildren<Engine::Text>();
        if (texts.size() > 0) loadingMessage = texts[0];
        if (texts.size() > 1) loading = texts[1];
    }
    Listen();
}

void LoadingMessageDisplay::Listen() {
    loadedToken = TranslationManager::Instance().AddModuleFinished([this] { OnLanguageLoaded(); });
}

void LoadingMessageDisplay::OnLanguageLoaded() {
    // This registration is used up, so OnDestroy must not try to remove it.
    loadedToken = 0;
    ShowMessage();
    // The module drops its listeners after each announcement: listen again from the next frame.
    if (IsActiveAndEnabled()) StartRoutine(ListenAgain(this));
}

Engine::Routine LoadingMessageDisplay::ListenAgain(Engine::Ref<LoadingMessageDisplay> self) {
    co_yield nullptr;
    self->Listen();
}

// The loading scene may be gone before a late download reports its language.
void LoadingMessageDisplay::OnDestroy() {
    if (loadedToken) TranslationManager::Instance().RemoveModuleFinished(loadedToken);
}

void LoadingMessageDisplay::ShowMessage() {
    auto* translations = TranslationManager::Instance().Module();
    // Without a translation module the texts keep what they show.
    if (!translations) return;
    const int number = Engine::Random::Looks().Range(1, messageCount + 1);
    // The number is padded to two digits, so 7 asks for the key "splash_text_07".
    if (auto* text = loadingMessage.Get()) text->SetText(translations->GetTranslation(fmt::format("splash_text_{:02}", number)));
    if (auto* text = loading.Get()) text->SetText(translations->GetTranslation("loading"));
}

} // namespace Kestro::Skyrondel::UI
