#include "screens/DiamondMultiplier.h"

#include "config/variables/ConfigMapping.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>

using Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier;

ENGINE_REFLECT(DiamondMultiplier, "Kestro.Skyrondel.UI.Diamonds.DiamondMultiplier", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DiamondMultiplier>>();
}

namespace Kestro::Skyrondel::UI::Diamonds {

int DiamondMultiplier::Factor() const {
    return std::max(1, Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance()->MinMultiplier());
}

} // namespace Kestro::Skyrondel::UI::Diamonds
