#pragma once
// The fireworks of a won level: a particle firework of its own (the first particle system
// in its object and children), with a launch sound and an explosion sound once it has
// ended, and a row of rockets made from a template at creation.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "gameplay/effects/FireworkRocket.h"

#include <cstdint>
#include <vector>

namespace Kestro::Skyrondel::Effects {

class FireworkManager : public Utility::Singletons::SingletonBehaviour<FireworkManager> {
public:
    // The rockets stand evenly between these x, both ends left free.
    static constexpr float RowStart = -2.4f, RowEnd = 2.4f;

    std::int32_t rocketCount = 0;
    Engine::Ref<Engine::Template> rocketTemplate;
    Engine::Ref<Engine::AudioClip> launchAudio;
    Engine::Ref<Engine::AudioClip> explosionAudio;

    const std::vector<Engine::Ref<FireworkRocket>>& Rockets() const { return rockets; }
    Engine::ParticleSystem* ParticleSystem() const { return particleSystem.Get(); }
    Engine::AudioSource* Audio() const { return audio.Get(); }

    // Plays the particle firework and its launch sound.
    void StartFirework();
    // Launches the row of rockets.
    void OnWin();
    // Left to right, the rockets alternate between palette colours 1 and 4.
    void ColorRockets();

    void Awake() override;

private:
    void OnFireworkStopped();

    std::vector<Engine::Ref<FireworkRocket>> rockets;
    Engine::Ref<Engine::ParticleSystem> particleSystem;
    Engine::Ref<Engine::AudioSource> audio;
};

} // namespace Kestro::Skyrondel::Effects
