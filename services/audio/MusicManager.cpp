/*
 * Keeps the mute state of the object's audio source in line with the stored music switch: Awake
 * applies the current value, and the change event brings later ones to SetMusicActive.
 */
#include "services/audio/MusicManager.h"

#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "services/audio/StoredSwitch.h"

using Kestro::Skyrondel::MusicManager;

ENGINE_REFLECT(MusicManager, "Kestro.Skyrondel.MusicManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .StaticMethod("SetAllowMusic", &MusicManager::SetAllowMusic)
        .Method("SetMusicActive", &MusicManager::SetMusicActive);
}

namespace Kestro::Skyrondel {

Engine::Event<bool> MusicManager::OnAllowMusicChanged;

namespace {
// Must stay below the event it is given: globals in one source file are constructed in the order
// they are defined.
Audio::StoredSwitch allowMusic(MusicManager::ALLOW_MUSIC_KEY, MusicManager::OnAllowMusicChanged);

[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    allowMusic.Forget();
    MusicManager::OnAllowMusicChanged.Clear();
});
} // namespace

bool MusicManager::AllowMusic() { return allowMusic.Get(); }
void MusicManager::SetAllowMusic(bool value) { allowMusic.Set(value); }

void MusicManager::Awake() {
    audio = GetComponent<Engine::AudioSource>();
    Listen(OnAllowMusicChanged, [this](bool allowed) { SetMusicActive(allowed); });
    // The listener hears only of changes, so the value already stored is applied here once.
    SetMusicActive(AllowMusic());
}

void MusicManager::SetMusicActive(bool active) {
    if (auto* source = audio.Get()) source->SetMute(!active);
}

} // namespace Kestro::Skyrondel
