/*
 * Fades one referenced graphic to the faint `WaitingAlpha` or down to zero; both handlers share
 * the same `FadeTime`, differ just in the target alpha, and do nothing while the graphic reference
 * is empty.
 */
#include "gameplay/player/PlayerAimTutorial.h"

#include "core/extensions/GraphicExtension.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::PlayerManagement::PlayerAimTutorial;

ENGINE_REFLECT(PlayerAimTutorial, "Kestro.Skyrondel.PlayerManagement.PlayerAimTutorial", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("graphic", &PlayerAimTutorial::graphic);
}

namespace Kestro::Skyrondel::PlayerManagement {

using Extensions::GraphicExtension;

void PlayerAimTutorial::PlayerOnAllPlayersLanded() {
    if (auto* shown = graphic.Get()) GraphicExtension::Fade(*shown, WaitingAlpha, FadeTime);
}

void PlayerAimTutorial::PlayerOnPlayerLaunched() {
    if (auto* shown = graphic.Get()) GraphicExtension::Fade(*shown, 0.0f, FadeTime);
}

} // namespace Kestro::Skyrondel::PlayerManagement
