#pragma once
// Makes a skin effect's particles thicken as the ball speeds up: each frame the ball's
// speed, placed in speedRange, picks the emission rate multiplier from emissionRange.
#include "core/math/Range.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Kestro::Skyrondel::PlayerManagement {

class BasePlayer;

class PlayerSpeedEffect : public Engine::Behaviour {
public:
    Utility::Math::Range speedRange;
    Utility::Math::Range emissionRange;

    BasePlayer* Player() const;
    Engine::Rigidbody2D* Rigidbody() const { return rigidbody.Get(); }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& ParticleSystems() const { return particleSystems; }

    // The multiplier for a speed: clamped to the ends of emissionRange.
    float EmissionAt(float speed) const;

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<BasePlayer> player;
    Engine::Ref<Engine::Rigidbody2D> rigidbody;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
};

} // namespace Kestro::Skyrondel::PlayerManagement
