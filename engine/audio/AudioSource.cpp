/*
 * Exposes the audio source to reflection and ties its playback to one voice of the audio device.
 * Play replaces that voice, Stop clears it, and changes of volume or mute are passed on to it
 * while it sounds.
 */
#include "engine/audio/AudioSource.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>

ENGINE_REFLECT(Engine::AudioSource, "Engine.AudioSource", Engine::ModuleNames::Engine) {
    // The clip goes through lambdas because the property holds a Ref while the accessors use plain
    // pointers.
    type.Base<Engine::Behaviour>()
        .Property(
            "clip", [](const Engine::AudioSource& source) { return Engine::Ref<Engine::AudioClip>(source.Clip()); },
            [](Engine::AudioSource& source, Engine::Ref<Engine::AudioClip> clip) { source.SetClip(clip.Get()); })
        .Property("playOnAwake", &Engine::AudioSource::PlayOnAwake, &Engine::AudioSource::SetPlayOnAwake)
        .Property("loop", &Engine::AudioSource::Loop, &Engine::AudioSource::SetLoop)
        .Property("mute", &Engine::AudioSource::Mute, &Engine::AudioSource::SetMute)
        .Property("volume", &Engine::AudioSource::Volume, &Engine::AudioSource::SetVolume)
        .Property("minDistance", &Engine::AudioSource::MinDistance, &Engine::AudioSource::SetMinDistance)
        .Property("maxDistance", &Engine::AudioSource::MaxDistance, &Engine::AudioSource::SetMaxDistance);
}

namespace Engine {

// The channel belongs to the mixer, so without this a looping clip would play on after its source
// is gone.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    AudioDevice::SetVolume(voice, HeardVolume());
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    AudioDevice::SetVolume(voice, HeardVolume());
}

void AudioSource::Play() {
    // Comes before the checks, so Play without a clip or on a disabled source still ends the
    // earlier sound.
    Stop();
    AudioClip* playing = clip.Get();
    if (!playing || !IsActiveAndEnabled()) return;
    // Looping is fixed at this start; a later SetLoop takes effect at the next Play, unlike volume
    // and mute.
    voice = AudioDevice::Play(playing->Samples(), loop, HeardVolume());
}

void AudioSource::Stop() {
    AudioDevice::Stop(voice);
    voice = {};
}

bool AudioSource::IsPlaying() const { return AudioDevice::IsPlaying(voice); }

} // namespace Engine
