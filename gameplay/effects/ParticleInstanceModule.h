#pragma once
// Sits beside a particle system and overrides, particle by particle, what its own modules
// give: a rotation and a velocity at birth, and a rotation and a velocity over the
// particle's life, each from a provider in its own frame of reference. The particles are
// read and written in one batch each way per frame while the system plays.
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "gameplay/effects/ParticleProviders.h"

#include <vector>

namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions {

class ParticleInstanceModule : public Engine::Behaviour {
public:
    RotationProvider startRotation;
    VelocityProvider startVelocity;
    RotationProvider rotationOverLifetime;
    VelocityProvider velocityOverLifeTime;
    // Development aids: log each particle's rotation and velocity, draw rays along them.
    bool drawOrientation = false;
    bool drawVelocity = false;
    bool allowLog = false;

    Engine::ParticleSystem* System() const { return system.Get(); }
    // Takes the system beside it when it has none and sizes the buffer to the system's
    // maximum particle count, growing it only.
    void Reinitialize();
    // Fills the providers from the system's own modules.
    void CopyEditorValues();
    // One pass over the live particles, as each frame makes while the system plays.
    void ApplyToParticles(float deltaTime);

    void Awake() override;
    // After the systems have moved this frame's particles, so newborns are seen at once.
    void LateUpdate() override;

private:
    void ApplyTo(Engine::Particle& particle, float deltaTime) const;
    void ShowDebugging(const Engine::Particle& particle) const;

    Engine::Ref<Engine::ParticleSystem> system;
    std::vector<Engine::Particle> particles;
};

} // namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions
