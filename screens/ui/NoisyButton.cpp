/*
 * Looks the sound manager up on each click instead of keeping it, and hands it the clip that
 * reflection exposes.
 */
#include "screens/ui/NoisyButton.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "services/audio/SfxManager.h"

ENGINE_REFLECT(NoisyButton, "NoisyButton", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("clip", &NoisyButton::clip);
}

void NoisyButton::OnPointerClick(Engine::UiEventData&) {
    if (auto* sfx = Kestro::Skyrondel::SfxManager::Instance()) sfx->Play(clip.Get());
}
