/*
 * Controls a particle system's playback and answers what its particles look like now. Play, Stop,
 * Pause and Clear reach one system or all below its object, and act on the flags playing, emitting
 * and paused. Update feeds frame time to Simulate, which emits, moves the particles and, once
 * emission is over and none are left, calls Finish for the stop action. The size, colour and
 * position queries work from the settings and the particle's seed without storing results.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F call) {
    // A system without an object has no children to walk, so it handles the call alone.
    if (!withChildren || !GetGameObject()) {
        call(*this);
        return;
    }
    // Walked in place, without gathering a list: the calls change no hierarchy.
    GetGameObject()->WalkDepthFirst(true, [&call](const GameObject& object) {
        for (const auto& component : object.Components())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) call(*system);
        return true;
    });
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlayThis(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) { s.StopThis(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    // Leaves the playing flags alone: an emitting system goes on, and one that has stopped
    // emitting finishes at its next step.
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s.particles.clear();
        s.particleTrails.Clear();
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (IsEmitting() || !particles.empty()) return true;
    if (!withChildren || !GetGameObject()) return false;
    for (const ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true))
        if (system->IsEmitting() || !system->particles.empty()) return true;
    return false;
}

void ParticleSystem::PlayThis() {
    if (paused) {
        paused = false;
        // A paused system that was running picks up where it was, with its time and remaining
        // delay untouched.
        if (playing) return;
    }
    // Playing while already emitting changes nothing; after emission has ended it starts over at
    // time 0 and keeps the particles still alive.
    if (emitting) return;
    playing = true;
    emitting = true;
    time = 0;
    emitCarry = 0;
    delayLeft = main.startDelay.Evaluate(0, Random::Looks().Value());
}

void ParticleSystem::StopThis(ParticleSystemStopBehavior behavior) {
    emitting = false;
    // Lets the remaining particles age and die; Simulate then calls Finish when the last one is
    // gone.
    paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        particles.clear();
        particleTrails.Clear();
    }
    // Checking playing keeps a second Stop from carrying out the stop action again.
    if (playing && particles.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the action, so a listener to stopped may call Play at once and the new run is
    // not undone.
    playing = false;
    emitting = false;
    switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable:
        if (GetGameObject()) GetGameObject()->SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy: Object::Destroy(GetGameObject()); break;
    case ParticleSystemStopAction::Callback: stopped.Raise(); break;
    }
}

void ParticleSystem::OnEnable() {
    ReserveForBursts();
    if (main.playOnAwake) PlayThis();
}

// Room for one cycle of every burst is made when the system comes on (for the game's
// effects, as their level is built), so a hit that plays a burst allocates nothing.
void ParticleSystem::ReserveForBursts() {
    std::size_t room = 0;
    for (const Burst& burst : emission.bursts) room += static_cast<std::size_t>(std::max(burst.count, 0));
    // Bursts of 30 and 50 with maxParticles 60 reserve 60, as more could never be alive.
    room = std::min(room, static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    particles.reserve(room);
    particleTrails.Reserve(room);
}

void ParticleSystem::Update() {
    if (!playing || paused) return;
    Simulate(main.useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (!playing || paused || seconds < 0) return;
    // Emission goes first, so new particles also move by the whole step, and the check for the end
    // comes after the dead are removed.
    if (emitting) AdvanceEmission(seconds);
    StepParticles(seconds);
    if (!emitting && particles.empty()) Finish();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    if (!playing) {
        // Sets playing but not emitting: the particles are simulated without starting the rate or
        // bursts, and the system finishes when they have died.
        playing = true;
        paused = false;
    }
    EmitFromShape(count, false);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    // Copies no more than fits; the return value tells how many entries of out were filled.
    const std::size_t n = std::min(out.size(), particles.size());
    std::copy_n(particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> values) {
    const std::size_t limit = std::min(values.size(), static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    particles.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(limit));
    particleTrails.Resize(particles.size());
    // Runs backwards because RemoveAt moves the last particle into the gap, and that one has
    // already been checked.
    for (std::size_t i = particles.size(); i-- > 0;)
        if (particles[i].remainingLifetime <= 0) RemoveAt(i);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float size = p.startSize * SizeScale();
    if (sizeOverLifetime.enabled)
        size *= sizeOverLifetime.size.Evaluate(p.NormalizedAge(), ParticleRandom::Pick(p.randomSeed, ParticleRandom::Size));
    return size;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color color = p.startColor;
    if (colorOverLifetime.enabled) {
        Color over = colorOverLifetime.color.Evaluate(p.NormalizedAge(), ParticleRandom::Pick(p.randomSeed, ParticleRandom::Color));
        color = {color.r * over.r, color.g * over.g, color.b * over.b, color.a * over.a};
    }
    return color;
}

Vector3 ParticleSystem::EmitterScale() const {
    if (!GetGameObject()) return Vector3::One();
    const Transform& t = GetTransform();
    // Hierarchy and Shape both take the scale of the whole hierarchy; they differ in SizeScale and
    // WorldPosition.
    return main.scalingMode == ParticleSystemScalingMode::Local ? t.LocalScale() : t.LossyScale();
}

float ParticleSystem::SizeScale() const {
    // One axis stands for all, so quads stay square under uneven scaling.
    return main.scalingMode == ParticleSystemScalingMode::Shape ? 1.0f : EmitterScale().x;
}

Vector3 ParticleSystem::WorldPosition(Vector3 p) const {
    // World particles got the object's placement at birth, so applying it again would move them
    // twice.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World || !GetGameObject()) return p;
    const Transform& t = GetTransform();
    const Vector3 scale = main.scalingMode == ParticleSystemScalingMode::Shape ? Vector3::One() : EmitterScale();
    return t.Position() + t.Rotation() * Vector3::Scale(scale, p);
}

int TextureSheetAnimationModule::FrameAt(float normalizedAge) const {
    const int frames = std::max(numTilesX, 1) * std::max(numTilesY, 1);
    // Clamping does not remove a NaN, so it is replaced first; converting one to int would be
    // undefined.
    const float t = (std::isnan(normalizedAge) ? 0.0f : std::clamp(normalizedAge, 0.0f, 1.0f)) * cycleCount;
    // The whole part counts finished rounds and the rest picks the tile: age 0.3 with 2 cycles
    // gives 0.6, which of 8 tiles is tile 4.
    const int frame = static_cast<int>((t - std::floor(t)) * static_cast<float>(frames));
    return std::clamp(frame, 0, frames - 1);
}

} // namespace Engine
