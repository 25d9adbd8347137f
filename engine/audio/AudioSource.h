#pragma once
// A component that plays a clip; one that plays on awake starts its clip each time it is
// enabled (the music). Muted, it goes on playing at no volume, so it is heard
// again when unmuted mid-sound. It stops when disabled or destroyed, and plays nothing while
// disabled or inactive. The distance range is kept for scene descriptions; the game mixes
// in 2D, so it does not change the volume.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    AudioClip* Clip() const { return clip.Get(); }
    void SetClip(AudioClip* value) { clip = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool Mute() const { return mute; }
    void SetMute(bool value);
    float Volume() const { return volume; }
    // Clamped to 0 to 1.
    void SetVolume(float value);
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value) { minDistance = value; }
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value) { maxDistance = value; }

    // Starts the clip from its beginning, ending what this source was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    float HeardVolume() const { return mute ? 0.0f : volume; }

    Ref<AudioClip> clip;
    bool playOnAwake = false;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    float minDistance = 1;
    float maxDistance = 500;
    AudioDevice::Voice voice;
};

} // namespace Engine
