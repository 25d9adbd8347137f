/*
 * Applies the sound switch owned by SfxManager to the source on the same object, once on waking
 * and again at each change event; an object without a source is left alone.
 */
#include "services/audio/SfxController.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "services/audio/SfxManager.h"

ENGINE_REFLECT(SfxController, "SfxController", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Method("SetAudioActive", &SfxController::SetAudioActive);
}

void SfxController::Awake() {
    audio = GetComponent<Engine::AudioSource>();
    SetAudioActive(Kestro::Skyrondel::SfxManager::AllowSfx());
    Listen(Kestro::Skyrondel::SfxManager::OnAllowSfxChanged, [this](bool allowed) { SetAudioActive(allowed); });
}

void SfxController::SetAudioActive(bool active) {
    if (auto* source = audio.Get()) source->SetMute(!active);
}
