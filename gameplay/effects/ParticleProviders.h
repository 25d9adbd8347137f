#pragma once
// Per-particle rotation and velocity sources of the particle instance module: three curves
// (x, y, z) evaluated at a particle's normalised age with its fixed random pick, then put
// into a frame of reference. Rotations are degrees per axis; velocities the system's units
// per second.
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions {

enum class Context : std::int32_t { Particle = 0, System = 1, SystemInverse = 2, World = 3 };

struct ParticleProvider {
    Engine::Ref<Engine::ParticleSystem> system;
    bool active = false;
    Engine::MinMaxCurve x;
    Engine::MinMaxCurve y;
    Engine::MinMaxCurve z;
    Context context = Context::Particle;

    // The three curves; ArgumentOutOfRangeException for a curve mode outside the four.
    Engine::Vector3 Values(float time, float lerp) const;
};

struct RotationProvider : ParticleProvider {
    // InvalidOperationException when not active; ArgumentOutOfRangeException naming
    // "context" for a context outside the four.
    Engine::Vector3 Evaluate(float time, float lerp, const Engine::Particle& particle) const;
};

struct VelocityProvider : ParticleProvider {
    // As RotationProvider::Evaluate.
    Engine::Vector3 Evaluate(float time, float lerp, const Engine::Particle& particle) const;
};

} // namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions
