#include "screens/SkinShop.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

using Kestro::Skyrondel::UI::Skins::SkinShop;

ENGINE_REFLECT(SkinShop, "Kestro.Skyrondel.UI.Skins.SkinShop", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<SkinShop>>().Method("Show", &SkinShop::Show);
}

namespace Kestro::Skyrondel::UI::Skins {

void SkinShop::Show() { GetGameObject()->SetActive(true); }

} // namespace Kestro::Skyrondel::UI::Skins
