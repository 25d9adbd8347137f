#pragma once
// The settings of a particle system, one record per module, as scenes declare them. Curves
// of a particle's life are evaluated at its normalised age; curves of the system (emission
// rate, start values) at the system's time over its duration.
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"

#include <vector>

namespace Engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
// Which scale of the system's object applies: the whole hierarchy's, its own, or the
// hierarchy's to the emitter shape only (particle sizes unscaled).
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
// What happens when the system has stopped and its last particle died.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
// How emission picks a place along the shape's arc or radius: at random, sweeping round at
// a speed, sweeping back and forth, or spread evenly over the particles of one burst.
enum class ParticleSystemShapeMultiModeValue { Random = 0, Loop = 1, PingPong = 2, BurstSpread = 3 };

struct MainModule {
    float duration = 5;
    bool loop = true;
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    float startLifetimeMultiplier = 1;
    MinMaxCurve startSpeed = 5.0f;
    float startSpeedMultiplier = 1;
    MinMaxCurve startSize = 1.0f;
    float startSizeMultiplier = 1;
    // Degrees; with startRotation3D the x and y picks are used too, else only z.
    bool startRotation3D = false;
    MinMaxCurve startRotationX = 0.0f;
    MinMaxCurve startRotationY = 0.0f;
    MinMaxCurve startRotation = 0.0f;
    MinMaxGradient startColor;
    // Times the standard gravity of 9.81 units per second squared, downwards in the world.
    MinMaxCurve gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct Burst {
    float time = 0;
    int count = 30;
    // 0 repeats for as long as the system emits.
    int cycleCount = 1;
    float repeatInterval = 0.01f;
    float probability = 1;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;
    float rateOverTimeMultiplier = 1;
    std::vector<Burst> bursts;
};

// A circle in the system's xy plane; particles start moving outwards from its centre.
struct ShapeModule {
    bool enabled = true;
    float radius = 1;
    // 1 fills the disc, 0 emits from the rim only.
    float radiusThickness = 1;
    float arc = 360;
    ParticleSystemShapeMultiModeValue arcMode = ParticleSystemShapeMultiModeValue::Random;
    float arcSpeed = 1;
    ParticleSystemShapeMultiModeValue radiusMode = ParticleSystemShapeMultiModeValue::Random;
    float radiusSpeed = 1;
    Vector3 position;
    Vector3 rotation;
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;
};

// Degrees per second about each axis.
struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0.0f;
    MinMaxCurve y = 0.0f;
    MinMaxCurve z = 0.0f;
};

// Added to each particle's own velocity while it moves, in the module's space.
struct VelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0.0f;
    MinMaxCurve y = 0.0f;
    MinMaxCurve z = 0.0f;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
};

// The texture as a grid of tiles, left to right and top to bottom, played `cycleCount`
// times over each particle's life.
struct TextureSheetAnimationModule {
    bool enabled = false;
    int numTilesX = 1;
    int numTilesY = 1;
    float cycleCount = 1;

    // The tile shown at a normalised age.
    int FrameAt(float normalizedAge) const;
};

// A trail behind each particle (of the share `ratio`), `lifetime` times the particle's
// start lifetime long, coloured and widened along the trail (0 at the particle).
struct TrailModule {
    bool enabled = false;
    float ratio = 1;
    float lifetime = 1;
    float minVertexDistance = 0.2f;
    MinMaxGradient colorOverTrail;
    MinMaxCurve widthOverTrail = 1.0f;
    bool inheritParticleColor = true;
    bool sizeAffectsWidth = true;
};

} // namespace Engine
