/*
 * Copies a stored description onto live engine objects: trailData goes to a trail renderer and
 * psData to the modules of a particle system. EditEffects runs both halves, and each can also be
 * called alone. Nothing is kept about the targets, so a later change to the data shows only after
 * another call.
 */
#include "gameplay/effects/TrailEffectBase.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

namespace {
constexpr float TrailWidthMultiplier = 0.4f;
}

// Both steps are virtual, so a subclass that overrides just one of them still takes effect through
// this call.
void TrailEffectBase::EditEffects(Engine::TrailRenderer& trail, Engine::ParticleSystem& particleSystem) {
    EditTrail(trail);
    EditEmitter(particleSystem);
}

void TrailEffectBase::EditTrail(Engine::TrailRenderer& trail) {
    Engine::LineStyle& style = trail.Style();
    style.colorGradient = trailData.color;
    trail.SetTime(trailData.lifeTime);
    style.widthCurve = trailData.width;
    // Scales the whole curve: a curve value of 0.5 comes out as 0.2.
    style.widthMultiplier = TrailWidthMultiplier;
}

void TrailEffectBase::EditEmitter(Engine::ParticleSystem& system) {
    const ParticleLook& look = psData.particleData;
    system.main.startLifetime = look.time;
    system.main.startRotation = look.start.rotation;
    system.emission.enabled = true;
    system.emission.rateOverTime = psData.emitterData.rateOverTime;
    system.shape.enabled = true;
    system.shape.radiusMode = psData.emitterData.emissionType;
    system.rotationOverLifetime.enabled = true;
    system.rotationOverLifetime.z = look.lifetime.rotation;
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = look.lifetime.size;
    system.velocityOverLifetime.enabled = true;
    system.velocityOverLifetime.x = look.lifetime.speedX;
    system.velocityOverLifetime.y = look.lifetime.speedY;
    system.velocityOverLifetime.z = look.lifetime.speedZ;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color = look.lifetime.color;
    // Unlike the modules above, this one follows the look's own flag. The tile and cycle values
    // are written even when it is off.
    system.textureSheetAnimation.enabled = look.animation.active;
    system.textureSheetAnimation.numTilesX = look.animation.animationLength;
    system.textureSheetAnimation.numTilesY = look.animation.animationCount;
    system.textureSheetAnimation.cycleCount = static_cast<float>(look.animation.cycles);
    // A system without a renderer keeps the module settings made above and just gets no material.
    if (auto* renderer = system.GetComponent<Engine::ParticleSystemRenderer>()) {
        renderer->SetEnabled(true);
        renderer->SetSharedMaterial(look.particleMaterial);
    }
}

Engine::MinMaxCurve TrailEffectBase::RandomMinMax(Utility::Math::Range range) {
    return Engine::MinMaxCurve::Between(range.start, range.end);
}

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
