/*
 * Maps the ball's speed to an emission multiplier and writes it to the particle systems below this
 * object each frame. Awake gathers the body, the ball and the systems once; Update reads the
 * speed, converts it through EmissionAt and gives every remaining system the same value.
 */
#include "gameplay/effects/PlayerSpeedEffect.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/BasePlayer.h"

using Kestro::Skyrondel::PlayerManagement::PlayerSpeedEffect;

ENGINE_REFLECT(PlayerSpeedEffect, "Kestro.Skyrondel.PlayerManagement.PlayerSpeedEffect", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("speedRange", &PlayerSpeedEffect::speedRange)
        .Field("emissionRange", &PlayerSpeedEffect::emissionRange);
}

namespace Kestro::Skyrondel::PlayerManagement {

BasePlayer* PlayerSpeedEffect::Player() const { return player.Get(); }

void PlayerSpeedEffect::Awake() {
    Behaviour::Awake();
    player = GetComponentInParent<BasePlayer>();
    rigidbody = GetComponentInParent<Engine::Rigidbody2D>();
    // Passing false leaves out inactive children, so a system switched on after Awake is not
    // driven by this effect.
    for (auto* system : GetComponentsInChildren<Engine::ParticleSystem>(false)) particleSystems.emplace_back(system);
}

float PlayerSpeedEffect::EmissionAt(float speed) const {
    // With a speedRange of 0 to 10 and an emissionRange of 1 to 3, speed 5 lies halfway and gives
    // 1 + 2 * 0.5 = 2.
    return emissionRange.start + emissionRange.Length() * speedRange.InverseLerp(speed);
}

void PlayerSpeedEffect::Update() {
    const auto* body = rigidbody.Get();
    // Without a body the multipliers keep their last values.
    if (!body) return;
    const float multiplier = EmissionAt(body->Velocity().Magnitude());
    for (const auto& system : particleSystems)
        if (auto* live = system.Get()) live->emission.rateOverTimeMultiplier = multiplier;
}

} // namespace Kestro::Skyrondel::PlayerManagement
