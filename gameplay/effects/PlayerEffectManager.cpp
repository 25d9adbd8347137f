#include "gameplay/effects/PlayerEffectManager.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::PlayerManagement::TrailEffects::PlayerEffectManager;

ENGINE_REFLECT(PlayerEffectManager, "Kestro.Skyrondel.PlayerManagement.TrailEffects.PlayerEffectManager",
               Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}
