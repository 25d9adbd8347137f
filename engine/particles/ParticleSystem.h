#pragma once
// A particle system: emits particles from its shape over time and in bursts, moves them each
// frame in the update step (scaled time, or unscaled when the main module says so) and
// lets them die at the end of their lifetime. All random picks come from the engine's looks
// stream, so a seeded run repeats exactly and particles never shift the game's own draws.
//
// States: stopped -> playing (emitting for `duration`, again and again when looping) ->
// no longer emitting, particles still alive -> stopped, when the stop action runs once. A
// paused system keeps its particles frozen until it plays again. Calls "with children"
// reach every particle system in the object's children too.
#include "engine/base/Event.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleTrails.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class ParticleSystem : public Behaviour {
public:
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    VelocityOverLifetimeModule velocityOverLifetime;
    TextureSheetAnimationModule textureSheetAnimation;
    TrailModule trails;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, from the shape, up to the maximum particle count; a stopped system then
    // moves them until they die.
    void Emit(int count);
    // Advances this system alone by the given seconds, as one frame would.
    void Simulate(float seconds);

    bool IsPlaying() const { return playing && !paused; }
    bool IsEmitting() const { return playing && emitting; }
    bool IsPaused() const { return paused; }
    bool IsStopped() const { return !playing && !paused; }
    // Emitting or with live particles.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the present cycle of `duration`.
    float Time() const { return time; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    // Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles; those with no remaining lifetime die at once.
    void SetParticles(std::span<const Particle> values);
    std::span<const Particle> Particles() const { return particles; }

    // The particle's present size and colour, with the lifetime modules applied.
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;
    // A particle position in world units.
    Vector3 WorldPosition(Vector3 simulationPosition) const;
    // The scale particle sizes get from the object.
    float SizeScale() const;
    const ParticleTrails& Trails() const { return particleTrails; }
    // Seconds this system has simulated; the clock of its trail points.
    float Clock() const { return clock; }

    // Raised when the system has stopped with the stop action Callback.
    Event<>& Stopped() { return stopped; }

    void OnEnable() override;
    void Update() override;

private:
    void ReserveForBursts();
    struct Placement {
        Vector3 position;
        Vector3 direction;
    };
    template <class F>
    void ForEachSystem(bool withChildren, F call);
    void PlayThis();
    void StopThis(ParticleSystemStopBehavior behavior);
    void EmitFromShape(int count, bool burst);
    Placement PlaceOnShape(int index, int count, bool burst) const;
    void AdvanceEmission(float seconds);
    void EmitDuring(float from, float to);
    void StepParticles(float seconds);
    void RemoveAt(std::size_t index);
    Vector3 EmitterScale() const;
    void Finish();

    std::vector<Particle> particles;
    ParticleTrails particleTrails;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    float time = 0;
    float delayLeft = 0;
    float emitCarry = 0;
    float clock = 0;
    Event<> stopped;
};

} // namespace Engine
