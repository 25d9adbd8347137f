/*
 * Checks three separate parts of a trail's appearance: random sizes for a group of trails,
 * particle emission that depends on the ball's speed, and a look that is copied onto a trail and a
 * particle system. No test here steps a frame, so each result has to be in place as soon as the
 * creation or the call returns. The random values are tested against their bounds only, the rest
 * against exact numbers.
 */
#include "gameplay/effects/PlayerSpeedEffect.h"
#include "gameplay/effects/TrailEffectBase.h"
#include "gameplay/effects/TrailRandomizer.h"

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using Kestro::Skyrondel::PlayerManagement::PlayerSpeedEffect;
using Kestro::Skyrondel::PlayerManagement::TrailEffects::GoldenTrailEffect;
using Kestro::Skyrondel::PlayerManagement::TrailEffects::TrailRandomizer;
using Kestro::Skyrondel::Utility::Math::Range;

TEST(TrailRandomizerTest, EachActiveTrailGetsAWidthAndALengthWithinItsRangesAtCreation) {
    const auto description = Engine::Template::FromText(R"({"name": "Trails", "rectTransform": {"sizeDelta": [10, 10]},
      "components": [{"type": "Kestro.Skyrondel.UI.Layout.ChildScatterer"},
                     {"type": "Kestro.Skyrondel.PlayerManagement.TrailEffects.TrailRandomizer",
                      "fields": {"widthRange": {"start": 0.5, "end": 1}, "timeRange": {"start": 0.2, "end": 0.4}}}],
      "children": [
        {"name": "A", "rectTransform": {}, "components": [{"type": "Engine.TrailRenderer", "fields": {"time": 9}}]},
        {"name": "B", "rectTransform": {}, "components": [{"type": "Engine.TrailRenderer", "fields": {"time": 9}}]},
        {"name": "Off", "active": false, "rectTransform": {}, "components": [{"type": "Engine.TrailRenderer", "fields": {"time": 9}}]}]})",
                                                          "Trails.json");
    // Creation alone has to scatter the children and give the trails their random values.
    Engine::GameObject* object = Engine::Instantiate(*description);

    // Inactive trails are asked for too, and they come in the order of the template, so index 2 is
    // the one that is switched off.
    const auto trails = object->GetComponentsInChildren<Engine::TrailRenderer>(true);
    ASSERT_EQ(trails.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(trails[i]->Style().widthMultiplier, 0.5f);
        EXPECT_LE(trails[i]->Style().widthMultiplier, 1);
        // Each trail starts with a time of 9, far outside 0.2 to 0.4, so a trail that was passed
        // over fails here.
        EXPECT_GE(trails[i]->Time(), 0.2f);
        EXPECT_LE(trails[i]->Time(), 0.4f);
        const Engine::Vector3 at = trails[i]->GetTransform().LocalPosition();
        // The parent is 10 by 10 around its centre, so a scattered child lies at most 5 from it on
        // either axis.
        EXPECT_LE(std::abs(at.x), 5);
        EXPECT_LE(std::abs(at.y), 5);
    }
    // The inactive trail is left out and keeps the time from its template.
    EXPECT_FLOAT_EQ(trails[2]->Time(), 9);
}

TEST(PlayerSpeedEffectTest, TheBallsSpeedPicksTheEmissionMultiplierClampedToTheRange) {
    auto* effect = Engine::GameObject::Create("Speed")->AddComponent<PlayerSpeedEffect>();
    effect->speedRange = Range(5, 15);
    effect->emissionRange = Range(0, 2);
    // The place of the speed within 5 to 15 is carried over to 0 to 2. Speed 10 is halfway, so the
    // multiplier is 1; speeds of 0 and 40 are held at the ends and give 0 and 2.
    const struct {
        float speed;
        float multiplier;
    } cases[] = {{0, 0}, {5, 0}, {10, 1}, {15, 2}, {40, 2}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(effect->EmissionAt(c.speed), c.multiplier) << c.speed;
}

TEST(TrailEffectBaseTest, TheLookIsStampedOntoTheTrailAndEveryModuleItUses) {
    auto* object = Engine::GameObject::Create("Effect");
    auto* trail = object->AddComponent<Engine::TrailRenderer>();
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
    // The renderer and the size module are switched off beforehand, so that finding them on
    // afterwards proves that EditEffects did it.
    renderer->SetEnabled(false);
    system->sizeOverLifetime.enabled = false;

    GoldenTrailEffect look;
    look.trailData.lifeTime = 0.7f;
    look.trailData.color.SetStartColor({1, 0.8f, 0, 1});
    // The look shares ownership of the material, which keeps it alive until the pointers are
    // compared at the end.
    look.psData.particleData.particleMaterial = std::make_shared<Engine::Material>();
    look.psData.particleData.time = 0.9f;
    // A range turned into a curve keeps both ends as two constants, 0.2 and 0.6, and leaves the
    // choice between them to the particle system.
    look.psData.particleData.lifetime.size = GoldenTrailEffect::RandomMinMax(Range(0.2f, 0.6f));
    // The order matters: the 2 ends up as the number of tiles in y and the 3 as the number in x,
    // followed by 4 cycles.
    look.psData.particleData.animation = {true, 2, 3, 4};
    look.psData.emitterData.emissionType = Engine::ParticleSystemShapeMultiModeValue::PingPong;
    look.EditEffects(*trail, *system);

    EXPECT_FLOAT_EQ(trail->Time(), 0.7f);
    EXPECT_FLOAT_EQ(trail->Style().widthMultiplier, 0.4f);
    EXPECT_FLOAT_EQ(trail->Style().StartColor().g, 0.8f);
    EXPECT_FLOAT_EQ(system->main.startLifetime.Constant(), 0.9f);
    EXPECT_TRUE(system->sizeOverLifetime.enabled);
    EXPECT_EQ(system->sizeOverLifetime.size.mode, Engine::MinMaxCurveMode::TwoConstants);
    EXPECT_FLOAT_EQ(system->sizeOverLifetime.size.constantMin, 0.2f);
    EXPECT_FLOAT_EQ(system->sizeOverLifetime.size.constantMax, 0.6f);
    // These modules have to be on although this test gives the look no values for them.
    EXPECT_TRUE(system->rotationOverLifetime.enabled && system->velocityOverLifetime.enabled && system->colorOverLifetime.enabled);
    EXPECT_EQ(system->shape.radiusMode, Engine::ParticleSystemShapeMultiModeValue::PingPong);
    EXPECT_TRUE(system->textureSheetAnimation.enabled);
    EXPECT_EQ(system->textureSheetAnimation.numTilesX, 3);
    EXPECT_EQ(system->textureSheetAnimation.numTilesY, 2);
    EXPECT_FLOAT_EQ(system->textureSheetAnimation.cycleCount, 4);
    EXPECT_TRUE(renderer->Enabled());
    // Compares addresses: the renderer must use the look's own material, not a copy of it.
    EXPECT_EQ(renderer->SharedMaterial(), look.psData.particleData.particleMaterial.get());
}

} // namespace
