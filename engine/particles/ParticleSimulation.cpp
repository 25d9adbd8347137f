// Emission and movement of a particle system's particles.
#include "engine/base/Random.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float StandardGravity = 9.81f;
// Keeps divisions by the duration finite, and makes each pass of a looping system use up time;
// with a duration of 0 the loop in AdvanceEmission would never end.
constexpr float ShortestDuration = 0.05f;

// Draws the pick from the random source only for the modes that use it.
float EvaluateOnce(const MinMaxCurve& curve, float time) {
    const bool picks = curve.mode == MinMaxCurveMode::TwoConstants || curve.mode == MinMaxCurveMode::TwoCurves;
    return curve.Evaluate(time, picks ? Random::Looks().Value() : 1.0f);
}

Color EvaluateOnce(const MinMaxGradient& gradient, float time) {
    // Listed by the modes that need no pick, so TwoColors, TwoGradients and RandomColor all draw
    // one.
    const bool picks = gradient.mode != MinMaxGradientMode::Color && gradient.mode != MinMaxGradientMode::Gradient;
    return gradient.Evaluate(time, picks ? Random::Looks().Value() : 1.0f);
}

float PingPong(float t) {
    const float cycle = t - 2 * std::floor(t / 2);
    return cycle <= 1 ? cycle : 2 - cycle;
}

// Where along the arc or radius a particle goes, as a fraction. Loop and PingPong depend on the
// clock alone, which stands still during emission, so particles emitted in one step share one
// fraction.
float Fraction(ParticleSystemShapeMultiModeValue mode, float speed, float clock, int index, int count, bool burst) {
    switch (mode) {
    case ParticleSystemShapeMultiModeValue::Loop: {
        const float t = clock * speed;
        return t - std::floor(t);
    }
    case ParticleSystemShapeMultiModeValue::PingPong: return PingPong(clock * speed);
    case ParticleSystemShapeMultiModeValue::BurstSpread:
        // Divided by count, not count - 1: four particles on a full circle land at 0, 90, 180 and
        // 270 degrees, with none doubled at 360.
        if (burst && count > 0) return static_cast<float>(index) / static_cast<float>(count);
        return Random::Looks().Value();
    case ParticleSystemShapeMultiModeValue::Random: break;
    }
    return Random::Looks().Value();
}

// One salt per axis keeps the three picks apart, and the fixed seed gives a particle the same
// picks at every step.
Vector3 Evaluate3(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, float age, std::uint32_t seed,
                  ParticleRandom::Salt sx, ParticleRandom::Salt sy, ParticleRandom::Salt sz) {
    return {x.Evaluate(age, ParticleRandom::Pick(seed, sx)), y.Evaluate(age, ParticleRandom::Pick(seed, sy)),
            z.Evaluate(age, ParticleRandom::Pick(seed, sz))};
}

} // namespace

ParticleSystem::Placement ParticleSystem::PlaceOnShape(int index, int count, bool burst) const {
    // Without a shape, particles start at the system's origin and move along its y axis.
    if (!shape.enabled) return {Vector3(), Vector3(0, 1, 0)};
    const float arcFraction = Fraction(shape.arcMode, shape.arcSpeed, clock, index, count, burst);
    const float angle = shape.arc * arcFraction * std::numbers::pi_v<float> / 180.0f;
    const float inner = 1 - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    float reach;
    if (shape.radiusMode == ParticleSystemShapeMultiModeValue::Random) {
        // Uniform over the ring's area.
        reach = std::sqrt(inner * inner + (1 - inner * inner) * Random::Looks().Value());
    } else {
        reach = inner + (1 - inner) * Fraction(shape.radiusMode, shape.radiusSpeed, clock, index, count, burst);
    }
    const Vector3 direction(std::cos(angle), std::sin(angle), 0);
    const Quaternion turn = Quaternion::Euler(shape.rotation);
    // The direction leaves out radius and position, so it keeps length 1 even on a circle of
    // radius 0.
    return {shape.position + turn * (direction * (shape.radius * reach)), turn * direction};
}

void ParticleSystem::EmitFromShape(int count, bool burst) {
    const int room = std::max(main.maxParticles, 0) - static_cast<int>(particles.size());
    // The cut comes before placing, so a burst spreads evenly over the particles really emitted:
    // 95 alive of at most 100 leaves 5 of a burst of 10.
    count = std::min(count, room);
    if (count <= 0) return;
    const float systemTime = time / std::max(main.duration, ShortestDuration);
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const bool hasObject = GetGameObject() != nullptr;
    const Vector3 scale = EmitterScale();
    const Quaternion rotation = hasObject ? GetTransform().Rotation() : Quaternion::Identity();
    const Vector3 origin = hasObject ? GetTransform().Position() : Vector3();
    for (int i = 0; i < count; ++i) {
        const Placement place = PlaceOnShape(i, count, burst);
        Particle p;
        p.startLifetime = EvaluateOnce(main.startLifetime, systemTime) * main.startLifetimeMultiplier;
        p.remainingLifetime = p.startLifetime;
        const float speed = EvaluateOnce(main.startSpeed, systemTime) * main.startSpeedMultiplier;
        p.startSize = EvaluateOnce(main.startSize, systemTime) * main.startSizeMultiplier;
        if (main.startRotation3D) {
            p.rotation3D.x = EvaluateOnce(main.startRotationX, systemTime);
            p.rotation3D.y = EvaluateOnce(main.startRotationY, systemTime);
        }
        p.rotation3D.z = EvaluateOnce(main.startRotation, systemTime);
        p.startColor = EvaluateOnce(main.startColor, systemTime);
        p.randomSeed = static_cast<std::uint32_t>(Random::Looks().Source()());
        if (world) {
            // World particles take the object's placement once, at birth, and do not follow it
            // afterwards. The scale affects where they start but not their speed.
            p.position = origin + rotation * Vector3::Scale(scale, place.position);
            p.velocity = rotation * place.direction * speed;
        } else {
            // Shape scaling has to go in here because WorldPosition leaves it out; in the other
            // modes WorldPosition applies the scale, and doing it here as well would count it
            // twice.
            const bool shapeScaled = main.scalingMode == ParticleSystemScalingMode::Shape;
            p.position = shapeScaled ? Vector3::Scale(scale, place.position) : place.position;
            p.velocity = place.direction * speed;
        }
        particles.push_back(p);
        // An entry is added even for a particle without a trail, because both lists share their
        // indices.
        particleTrails.Add(trails.enabled && ParticleRandom::Pick(p.randomSeed, ParticleRandom::Trail) < trails.ratio);
    }
}

void ParticleSystem::AdvanceEmission(float seconds) {
    if (delayLeft > 0) {
        if (seconds < delayLeft) {
            delayLeft -= seconds;
            return;
        }
        // Only the time left after the delay emits: a step of 0.3 with 0.1 of delay to go emits
        // for 0.2.
        seconds -= delayLeft;
        delayLeft = 0;
    }
    const float duration = std::max(main.duration, ShortestDuration);
    // Splits a step at the end of the duration. With duration 1, time 0.8 and a step of 0.5, a
    // looping system emits for 0.8 to 1 and then 0 to 0.3; one that does not loop stops at 1.
    while (emitting && seconds > 0) {
        const bool reachesEnd = seconds >= duration - time;
        const float to = reachesEnd ? duration : time + seconds;
        EmitDuring(time, to);
        seconds -= to - time;
        time = to;
        if (!reachesEnd) break;
        if (main.loop) time = 0;
        else emitting = false;
    }
}

// Covers from up to but not including to, so neighbouring intervals never fire the same burst
// twice.
void ParticleSystem::EmitDuring(float from, float to) {
    if (!emission.enabled) return;
    const float duration = std::max(main.duration, ShortestDuration);
    const float rate = EvaluateOnce(emission.rateOverTime, from / duration) * emission.rateOverTimeMultiplier;
    emitCarry += std::max(rate, 0.0f) * (to - from);
    const float whole = std::floor(emitCarry);
    // The fraction waits for the next step: 10 per second over 0.25 seconds makes 2.5, so 2 come
    // out and 0.5 is carried. Without it, short steps would emit nothing.
    emitCarry -= whole;
    EmitFromShape(static_cast<int>(whole), false);
    for (const Burst& burst : emission.bursts) {
        const float interval = std::max(burst.repeatInterval, 1e-4f);
        // Skips the cycles already past: from 1.2, with a burst at 1 every 0.5, starts at cycle 1,
        // which is due at 1.5.
        int cycle = from > burst.time ? static_cast<int>(std::ceil((from - burst.time) / interval)) : 0;
        for (;; ++cycle) {
            if (burst.cycleCount > 0 && cycle >= burst.cycleCount) break;
            const float at = burst.time + static_cast<float>(cycle) * interval;
            if (at >= to) break;
            if (at < from) continue;
            if (burst.probability >= 1 || Random::Looks().Value() < burst.probability) EmitFromShape(burst.count, true);
        }
    }
}

void ParticleSystem::RemoveAt(std::size_t index) {
    // Fills the gap with the last particle instead of shifting the rest, so removal is quick but
    // the order changes.
    if (index + 1 < particles.size()) particles[index] = particles.back();
    particles.pop_back();
    if (index < particleTrails.Size()) particleTrails.RemoveAt(index);
}

void ParticleSystem::StepParticles(float seconds) {
    // Moved on first, so trail points recorded below carry the time at the end of this step.
    clock += seconds;
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Quaternion rotation = GetGameObject() ? GetTransform().Rotation() : Quaternion::Identity();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    const float duration = std::max(main.duration, ShortestDuration);
    Vector3 gravity(0, -StandardGravity * main.gravityModifier.Evaluate(time / duration, 1.0f), 0);
    // Gravity points down in the world, so local particles need it turned back by the object's
    // rotation.
    if (!world) gravity = inverse * gravity;
    // Velocity over lifetime goes from its own space into the simulation space.
    const bool velocityWorld = velocityOverLifetime.space == ParticleSystemSimulationSpace::World;
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0) {
            // The index stays put, since another particle may now sit in this slot and still needs
            // its step.
            RemoveAt(i);
            continue;
        }
        const float age = p.NormalizedAge();
        p.velocity += gravity * seconds;
        // A copy: gravity builds up in the particle's own velocity, while the velocity over
        // lifetime added below counts for this step only and does not pile up.
        Vector3 velocity = p.velocity;
        if (velocityOverLifetime.enabled) {
            Vector3 extra = Evaluate3(velocityOverLifetime.x, velocityOverLifetime.y, velocityOverLifetime.z, age,
                                      p.randomSeed, ParticleRandom::VelocityX, ParticleRandom::VelocityY,
                                      ParticleRandom::VelocityZ);
            if (velocityWorld && !world) extra = inverse * extra;
            else if (!velocityWorld && world) extra = rotation * extra;
            velocity += extra;
        }
        p.position += velocity * seconds;
        if (rotationOverLifetime.enabled)
            p.rotation3D += Evaluate3(rotationOverLifetime.x, rotationOverLifetime.y, rotationOverLifetime.z, age,
                                      p.randomSeed, ParticleRandom::RotationX, ParticleRandom::RotationY,
                                      ParticleRandom::RotationZ) *
                            seconds;
        // Recorded after the move, with the same length that BuildParticleTrails uses to fade the
        // points.
        if (trails.enabled && i < particleTrails.Size())
            particleTrails.Record(i, p.position, clock, trails.lifetime * p.startLifetime, trails.minVertexDistance);
        ++i;
    }
}

} // namespace Engine
