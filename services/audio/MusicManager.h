#pragma once
// Mutes and unmutes the music source on its own object by the player's music switch. The
// scene sets the music clip, its looping and its start.
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel {

class MusicManager : public Engine::Behaviour {
public:
    static constexpr const char* ALLOW_MUSIC_KEY = "enable_music";

    // On unless the player switched it off; kept in the secure preference store.
    static bool AllowMusic();
    // A toggle's change event binds this in the scene.
    static void SetAllowMusic(bool value);
    static Engine::Event<bool> OnAllowMusicChanged;

    Engine::AudioSource* Audio() const { return audio.Get(); }
    void SetMusicActive(bool active);

    void Awake() override;

private:
    Engine::Ref<Engine::AudioSource> audio;
};

} // namespace Kestro::Skyrondel
