/*
 * Rewrites the rotation and velocity of live particles after the particle system has moved them.
 * LateUpdate picks the system's clock and calls ApplyToParticles, which copies the particles into
 * a reused buffer, runs ApplyTo on each and writes them back. ApplyTo turns a particle's age and
 * seed into curve inputs and lets the active providers overwrite its values. The providers need
 * the system reference that Reinitialize hands them before they can work in a system-relative
 * frame.
 */
#include "gameplay/effects/ParticleInstanceModule.h"

#include "engine/math/Quaternion.h"
#include "engine/math/VectorText.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/debugging/GameDebugLine.h"
#include "framework/logging/Log.h"

#include <algorithm>
#include <span>

using Kestro::Skyrondel::Effects::ParticleSystemExtensions::ParticleInstanceModule;

ENGINE_REFLECT(ParticleInstanceModule, "Kestro.Skyrondel.Effects.ParticleSystemExtensions.ParticleInstanceModule",
               Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("startRotation", &ParticleInstanceModule::startRotation)
        .Field("startVelocity", &ParticleInstanceModule::startVelocity)
        .Field("rotationOverLifetime", &ParticleInstanceModule::rotationOverLifetime)
        .Field("velocityOverLifeTime", &ParticleInstanceModule::velocityOverLifeTime)
        .Field("drawOrientation", &ParticleInstanceModule::drawOrientation)
        .Field("drawVelocity", &ParticleInstanceModule::drawVelocity)
        .Field("allowLog", &ParticleInstanceModule::allowLog)
        .Method("CopyEditorValues", &ParticleInstanceModule::CopyEditorValues);
}

namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions {

namespace {
// A particle born within about the last two frames still takes the start values.
constexpr float NewbornFrames = 2;
constexpr float OrientationRayLength = 0.2f;
// 2 to the power of 32, so that dividing a 32-bit seed by it gives a fraction from 0 up to 1.
constexpr double SeedRange = 4294967296.0;

const Engine::Color Yellow{1, 0.92f, 0.016f, 1};
const Engine::Color Red{1, 0, 0, 1};
const Engine::Color Green{0, 1, 0, 1};
const Engine::Color Blue{0, 0, 1, 1};
} // namespace

void ParticleInstanceModule::Awake() {
    Behaviour::Awake();
    Reinitialize();
}

// Runs at the start of each pass as well as in Awake, so a raised particle maximum is followed by
// a larger buffer before the next read.
void ParticleInstanceModule::Reinitialize() {
    if (!system) {
        system = GetComponent<Engine::ParticleSystem>();
        // The providers get the system only when it is first found. Without it, their System and
        // SystemInverse contexts throw.
        for (ParticleProvider* provider : std::initializer_list<ParticleProvider*>{&startRotation, &startVelocity,
                                                                                   &rotationOverLifetime, &velocityOverLifeTime})
            provider->system = system;
    }
    const auto* owner = system.Get();
    // A negative maximum is raised to 0 first, because cast to an unsigned size it would ask for
    // an enormous buffer.
    const auto needed = static_cast<std::size_t>(std::max(owner ? owner->main.maxParticles : 0, 0));
    if (particles.size() < needed) particles.resize(needed);
}

void ParticleInstanceModule::LateUpdate() {
    const auto* owner = system.Get();
    if (!owner || !owner->IsPlaying()) return;
    // The frame time must come from the clock the system itself runs on, since ApplyTo compares it
    // with particle ages.
    ApplyToParticles(owner->main.useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
}

// Doesn't check whether the system is playing; that test is LateUpdate's, so a direct call also
// works on a stopped or paused system.
void ParticleInstanceModule::ApplyToParticles(float deltaTime) {
    Reinitialize();
    auto* owner = system.Get();
    if (!owner) return;
    const int count = owner->GetParticles(particles);
    // The buffer can be longer than the live count and then holds leftovers from earlier passes;
    // the span keeps those from being processed or written back.
    const std::span<Engine::Particle> live(particles.data(), static_cast<std::size_t>(count));
    for (Engine::Particle& particle : live) ApplyTo(particle, deltaTime);
    owner->SetParticles(live);
}

void ParticleInstanceModule::ApplyTo(Engine::Particle& particle, float deltaTime) const {
    // With a start lifetime of 2 s and 1.5 s remaining, age is 0.5 s and time01 is 0.25.
    const float age = particle.startLifetime - particle.remainingLifetime;
    const float time01 = age / particle.startLifetime;
    // The seed stays with the particle, so each frame gives the same lerp and its pick between
    // curve bounds doesn't flicker. A seed of 2147483648 gives 0.5. The division is done in double
    // because a float can't hold every 32-bit integer exactly.
    const auto lerp = static_cast<float>(static_cast<double>(particle.randomSeed) / SeedRange);
    // At 0.02 s per frame the start values apply up to an age of 0.04 s, so a particle can receive
    // them in more than one pass.
    if (age <= NewbornFrames * deltaTime) {
        // Evaluate throws on an inactive provider, hence the check before each call. Rotation is
        // set before velocity because a velocity in the Particle context is turned by the rotation
        // just written.
        if (startRotation.active) particle.rotation3D = startRotation.Evaluate(time01, lerp, particle);
        if (startVelocity.active) particle.velocity = startVelocity.Evaluate(time01, lerp, particle);
    }
    // Comes after the start values, so where both are active the over-lifetime value has the last
    // word, even for a newborn.
    if (rotationOverLifetime.active) particle.rotation3D = rotationOverLifetime.Evaluate(time01, lerp, particle);
    if (velocityOverLifeTime.active) particle.velocity = velocityOverLifeTime.Evaluate(time01, lerp, particle);
    ShowDebugging(particle);
}

void ParticleInstanceModule::ShowDebugging(const Engine::Particle& particle) const {
    using Utility::Debugging::GameDebugLine;
    if (allowLog) {
        Utility::Logging::Log::WriteDebug("rotation: " + Engine::ToText(particle.rotation3D));
        Utility::Logging::Log::WriteDebug("velocity: " + Engine::ToText(particle.velocity));
    }
    if (drawVelocity) GameDebugLine::DrawRay(particle.position, particle.velocity, Yellow);
    if (drawOrientation) {
        // The three rays are the particle's own axes after its rotation: y in green, x in red, z
        // in blue.
        const Engine::Quaternion turn = Engine::Quaternion::Euler(particle.rotation3D);
        GameDebugLine::DrawRay(particle.position, turn * Engine::Vector3(0, OrientationRayLength, 0), Green);
        GameDebugLine::DrawRay(particle.position, turn * Engine::Vector3(OrientationRayLength, 0, 0), Red);
        GameDebugLine::DrawRay(particle.position, turn * Engine::Vector3(0, 0, OrientationRayLength), Blue);
    }
}

// Copies curves and, for the over-lifetime pair, the context. The active flags are left alone, so
// a filled provider still does nothing until it is switched on. Before Reinitialize has found a
// system this returns without a change.
void ParticleInstanceModule::CopyEditorValues() {
    auto* owner = system.Get();
    if (!owner) return;
    // The single start speed becomes the y component; x and z keep what they had.
    startVelocity.y = owner->main.startSpeed;
    // x and y are copied only when the system uses separate start axes; otherwise they keep their
    // old curves, while z is copied either way.
    if (owner->main.startRotation3D) {
        startRotation.x = owner->main.startRotationX;
        startRotation.y = owner->main.startRotationY;
    }
    startRotation.z = owner->main.startRotation;
    // A module that is switched off in the system leaves the matching provider as it was, context
    // included.
    if (owner->velocityOverLifetime.enabled) {
        velocityOverLifeTime.x = owner->velocityOverLifetime.x;
        velocityOverLifeTime.y = owner->velocityOverLifetime.y;
        velocityOverLifeTime.z = owner->velocityOverLifetime.z;
        velocityOverLifeTime.context = Context::System;
    }
    if (owner->rotationOverLifetime.enabled) {
        rotationOverLifetime.x = owner->rotationOverLifetime.x;
        rotationOverLifetime.y = owner->rotationOverLifetime.y;
        rotationOverLifetime.z = owner->rotationOverLifetime.z;
        rotationOverLifetime.context = Context::System;
    }
}

} // namespace Kestro::Skyrondel::Effects::ParticleSystemExtensions
