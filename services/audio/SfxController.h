#pragma once
// Makes an object's own audio source (not the music) follow the player's sound switch.
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class SfxController : public Engine::Behaviour {
public:
    Engine::AudioSource* Audio() const { return audio.Get(); }
    // Mutes the source when not active.
    void SetAudioActive(bool active);

    void Awake() override;

private:
    Engine::Ref<Engine::AudioSource> audio;
};
