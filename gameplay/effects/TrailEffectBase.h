#pragma once
// A described trail and particle look that can be stamped onto a trail renderer and a
// particle system, so that skin effects share one way of setting them up.
#include "core/math/Range.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/base/Object.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/ParticleModules.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>

namespace Engine {
class ParticleSystem;
class TrailRenderer;
} // namespace Engine

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

class TrailEffectBase : public Engine::Object {
public:
    struct TrailData {
        Engine::Gradient color;
        float lifeTime = 1;
        Engine::AnimationCurve width = Engine::AnimationCurve::Constant(0, 1, 1);
    };
    struct StartValues {
        Engine::MinMaxCurve rotation;
    };
    struct LifetimeValues {
        Engine::MinMaxCurve rotation;
        Engine::MinMaxCurve size = 1.0f;
        Engine::MinMaxCurve speedX;
        Engine::MinMaxCurve speedY;
        Engine::MinMaxCurve speedZ;
        Engine::MinMaxGradient color;
    };
    struct SheetAnimation {
        bool active = false;
        // Tiles of the sheet on y and on x.
        std::int32_t animationCount = 1;
        std::int32_t animationLength = 1;
        std::int32_t cycles = 1;
    };
    struct ParticleLook {
        std::shared_ptr<Engine::Material> particleMaterial;
        Engine::MinMaxCurve time = 1.0f;
        StartValues start;
        LifetimeValues lifetime;
        SheetAnimation animation;
    };
    struct EmitterData {
        Engine::MinMaxCurve rateOverTime = 10.0f;
        Engine::ParticleSystemShapeMultiModeValue emissionType = Engine::ParticleSystemShapeMultiModeValue::Random;
    };
    struct PsData {
        ParticleLook particleData;
        EmitterData emitterData;
    };

    TrailData trailData;
    PsData psData;

    ~TrailEffectBase() override = default;

    // The trail first, then the particle system.
    virtual void EditEffects(Engine::TrailRenderer& trail, Engine::ParticleSystem& particleSystem);
    // Colour, length and width curve; the width multiplier becomes 0.4.
    virtual void EditTrail(Engine::TrailRenderer& trail);
    // Turns on every module the look uses and sets it; the system's renderer draws with the
    // particle material.
    virtual void EditEmitter(Engine::ParticleSystem& particleSystem);

    // Two constants, from the range's start to its end.
    static Engine::MinMaxCurve RandomMinMax(Utility::Math::Range range);

protected:
    TrailEffectBase() = default;
};

class GoldenTrailEffect : public TrailEffectBase {};

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
