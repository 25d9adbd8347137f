/*
 * Routes a pointer click through Press, which raises onClick only while the button is interactable
 * and tells its caller whether it did.
 */
#include "engine/ui/Button.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(Engine::Button, "Engine.Button", Engine::ModuleNames::Engine) { type.Base<Engine::Selectable>(); }

namespace Engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

void Button::OnPointerClick(UiEventData&) { Press(); }

} // namespace Engine
