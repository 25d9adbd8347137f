/*
 * Parses the text of the linked input field when clicked and discards the resulting number; an
 * unset field is read as empty text.
 */
#include "gameplay/levelchanger.h"

#include "core/utility/IntegerText.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/InputField.h"

ENGINE_REFLECT(levelchanger, "levelchanger", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("inputField", &levelchanger::inputField);
}

void levelchanger::OnPointerClick(Engine::UiEventData&) {
    (void)Kestro::Skyrondel::Utility::ParseInt32(inputField ? inputField->GetText() : std::string());
}
