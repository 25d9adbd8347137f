#include "screens/DuplicateDiamondsButton.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::UI::Diamonds::DuplicateDiamondsButton;

ENGINE_REFLECT(DuplicateDiamondsButton, "Kestro.Skyrondel.UI.Diamonds.DuplicateDiamondsButton", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DuplicateDiamondsButton>>();
}
