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
    switchToken = Kestro::Skyrondel::SfxManager::OnAllowSfxChanged.Add([this](bool allowed) { SetAudioActive(allowed); });
}

void SfxController::OnDestroy() { Kestro::Skyrondel::SfxManager::OnAllowSfxChanged.Remove(switchToken); }

void SfxController::SetAudioActive(bool active) {
    if (auto* source = audio.Get()) source->SetMute(!active);
}
