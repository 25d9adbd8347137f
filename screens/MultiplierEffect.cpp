#include "screens/MultiplierEffect.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/DiamondMultiplier.h"

#include <string>

using Kestro::Skyrondel::UI::Diamonds::MultiplierEffect;

ENGINE_REFLECT(MultiplierEffect, "Kestro.Skyrondel.UI.Diamonds.MultiplierEffect", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Diamonds {

void MultiplierEffect::Awake() { multiplierText = GetGameObject()->GetComponentInChildren<Engine::Text>(true); }

void MultiplierEffect::SetMultiplierText(std::int32_t factor) {
    if (auto* label = multiplierText.Get()) label->SetText(std::to_string(factor));
}

Engine::RoutineHandle MultiplierEffect::ShowNewMultiplier() {
    if (auto* multiplier = DiamondMultiplier::Instance())
        SetMultiplierText(static_cast<std::int32_t>(static_cast<std::int64_t>(multiplier->Factor()) + 1));
    return {};
}

Engine::RoutineHandle MultiplierEffect::Play() { return {}; }

} // namespace Kestro::Skyrondel::UI::Diamonds
