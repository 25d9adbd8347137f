#pragma once
// One rocket of the win fireworks: it flies up under constant deceleration, trailing its
// colour, and bursts at the top of its flight. Idle -> flying (sprites on, tween running)
// -> burst (sprites off, particles playing) -> idle.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "framework/animations/ForceAnimation.h"

#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Effects {

class FireworkRocket : public Engine::Behaviour {
public:
    // Below this upward speed the rocket has reached the top of its flight.
    static constexpr float BurstSpeed = 0.1f;

    Engine::Ref<Engine::AudioClip> explode;

    Engine::Color Color() const { return color; }
    // The burst's start colour (its colour mode kept) and the trail's both ends.
    void SetColor(Engine::Color value);
    Engine::Vector3 Scale() const { return scale; }
    // The trail's width multiplier becomes 0.15 x, the local scale a quarter of the value.
    void SetScale(Engine::Vector3 value);

    Engine::ParticleSystem* ParticleSystem() const { return particleSystem.Get(); }
    Engine::TrailRenderer* Trail() const { return trail.Get(); }
    Engine::AudioSource* Audio() const { return audio.Get(); }
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& Renderers() const { return renderers; }
    // The flight tween; null until the first Randomize.
    const std::shared_ptr<Utility::Animations::ForceAnimation>& Animation() const { return animation; }

    // Local position (x, y, -1), trail cleared.
    void MoveTo(Engine::Vector2 position);
    // Draws size, colour, flight and a sideways offset.
    void Randomize();
    // The flight, hosted by whoever starts it.
    Engine::Routine Launch();

    void Awake() override;

private:
    static Engine::Routine LaunchRoutine(Engine::Ref<FireworkRocket> self);
    void SetBodyVisible(bool visible);

    Engine::Color color{0, 0, 0, 0};
    Engine::Vector3 scale = Engine::Vector3::One();
    Engine::Ref<Engine::ParticleSystem> particleSystem;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> renderers;
    Engine::Ref<Engine::TrailRenderer> trail;
    Engine::Ref<Engine::AudioSource> audio;
    std::shared_ptr<Utility::Animations::ForceAnimation> animation;
};

} // namespace Kestro::Skyrondel::Effects
