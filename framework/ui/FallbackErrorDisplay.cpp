/*
 * Finds the text beside it once and hides the object; Show writes the message before activating
 * the object, and without a text it still activates it.
 */
#include "framework/ui/FallbackErrorDisplay.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

ENGINE_REFLECT(FallbackErrorDisplay, "FallbackErrorDisplay", Engine::ModuleNames::Framework) {
    type.Base<Engine::Behaviour>();
}

void FallbackErrorDisplay::Awake() {
    Behaviour::Awake();
    text = GetComponent<Engine::Text>();
    GetGameObject()->SetActive(false);
}

void FallbackErrorDisplay::Show(const std::string& message) {
    if (text) text->SetText(message);
    GetGameObject()->SetActive(true);
}
