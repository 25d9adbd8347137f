/*
 * Builds objects from JSON templates and checks that declared fields reach the components. The
 * Description text goes through SceneLoader::BuildObjectTree into the active scene, and the first
 * test then fetches the components from the returned object and compares enumerations, curves,
 * gradients, assets and plain values with the text. The second test feeds in one bad asset or
 * layer name at a time and expects an exception whose message holds that name. The asset paths and
 * the Foreground layer must therefore be known to the engine when the tests run.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Every world renderer and the particle system, with curves, gradients and materials, as a
// template describes them.
const char* const Description = R"({"name": "Effect", "components": [
  {"type": "Engine.ParticleSystem", "fields": {
     "main": {"duration": 2, "loop": false, "startSpeed": {"mode": "TwoConstants", "constantMin": 1, "constantMax": 2},
              "simulationSpace": "World", "stopAction": "Callback", "playOnAwake": false, "maxParticles": 40},
     "emission": {"rateOverTime": {"constant": 0}, "bursts": [{"time": 0, "count": 12}]},
     "shape": {"radius": 0.5, "arcMode": "BurstSpread"},
     "colorOverLifetime": {"enabled": true, "color": {"mode": "Gradient", "gradient": {"alphaKeys":
        [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}},
     "sizeOverLifetime": {"enabled": true, "size": {"mode": "Curve", "curve": {"keys": [{"time": 0, "value": 1},
        {"time": 1, "value": 0}]}}},
     "textureSheetAnimation": {"enabled": true, "numTilesX": 2, "numTilesY": 2},
     "trails": {"enabled": true, "lifetime": 0.5}}},
  {"type": "Engine.ParticleSystemRenderer", "fields": {"material": "Materials/Particle", "trailMaterial": "Materials/Glow",
     "sortingLayerName": "Foreground", "sortingOrder": 3}},
  {"type": "Engine.SpriteRenderer", "fields": {"sprite": "Sprites/circle", "color": {"r": 1, "g": 0.5, "b": 0},
     "flipX": true, "size": {"x": 2, "y": 1}}},
  {"type": "Engine.LineRenderer", "fields": {"positions": [{"x": 0, "y": 0, "z": 0}, {"x": 1, "y": 0, "z": 0}],
     "loop": false, "startWidth": 0.2, "endWidth": 0.1, "numCapVertices": 2}},
  {"type": "Engine.TrailRenderer", "fields": {"time": 0.4, "minVertexDistance": 0.05, "widthMultiplier": 0.3,
     "colorGradient": {"colorKeys": [{"color": {"r": 0, "g": 0, "b": 1}, "time": 0}]}}}
]})";

TEST(WorldDeclarations, TemplatesDeclareParticleSystemsAndRenderers) {
    auto* object = Engine::SceneLoader::BuildObjectTree(nlohmann::json::parse(Description),
                                                        Engine::SceneManager::ActiveScene(), "Effect");
    auto* system = object->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->main.duration, 2);
    // Enumerations are written in the template as names, so this also shows that the text
    // TwoConstants finds its enumerator.
    EXPECT_EQ(system->main.startSpeed.mode, Engine::MinMaxCurveMode::TwoConstants);
    EXPECT_EQ(system->main.startSpeed.constantMax, 2);
    EXPECT_EQ(system->main.startLifetime.Constant(), 5); // undeclared fields keep their defaults
    EXPECT_EQ(system->main.stopAction, Engine::ParticleSystemStopAction::Callback);
    // Stops the test on a wrong size, since the next line indexes the list.
    ASSERT_EQ(system->emission.bursts.size(), 1u);
    EXPECT_EQ(system->emission.bursts[0].count, 12);
    EXPECT_EQ(system->shape.arcMode, Engine::ParticleSystemShapeMultiModeValue::BurstSpread);
    // Halfway between the alpha keys 1 at time 0 and 0 at time 1, a linear blend gives 0.5; the
    // size curve below comes to the same value.
    EXPECT_NEAR(system->colorOverLifetime.color.Evaluate(0.5f).a, 0.5f, 1e-5f);
    EXPECT_NEAR(system->sizeOverLifetime.size.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_EQ(system->textureSheetAnimation.numTilesX, 2);
    EXPECT_TRUE(system->trails.enabled);

    auto* particles = object->GetComponent<Engine::ParticleSystemRenderer>();
    ASSERT_NE(particles->SharedMaterial(), nullptr);
    EXPECT_NE(particles->SharedMaterial()->MainTexture(), nullptr);
    EXPECT_NE(particles->TrailMaterial(), nullptr);
    EXPECT_EQ(particles->SortingLayerName(), "Foreground");
    EXPECT_EQ(particles->sortingOrder, 3);

    auto* sprite = object->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(sprite->GetSprite(), nullptr);
    // The template gives no alpha, so the loaded colour has to end up with the alpha that the
    // three-argument constructor sets.
    EXPECT_EQ(sprite->Color(), Engine::Color(1, 0.5f, 0));
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(sprite->Size(), Engine::Vector2(2, 1));

    auto* line = object->GetComponent<Engine::LineRenderer>();
    // The count comes from the length of the positions array, as the template has no separate
    // count.
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_NEAR(line->Style().StartWidth(), 0.2f, 1e-6f);
    EXPECT_NEAR(line->Style().EndWidth(), 0.1f, 1e-6f);
    EXPECT_EQ(line->Style().numCapVertices, 2);

    auto* trail = object->GetComponent<Engine::TrailRenderer>();
    EXPECT_EQ(trail->Time(), 0.4f);
    EXPECT_EQ(trail->Style().widthMultiplier, 0.3f);
    EXPECT_EQ(trail->Style().StartColor(), Engine::Color(0, 0, 1));
}

TEST(WorldDeclarations, AMissingMaterialOrSpriteOrLayerIsNamed) {
    for (const char* fields : {R"({"material": "Materials/None"})", R"({"sprite": "Sprites/none"})",
                               R"({"sortingLayerName": "Nowhere"})"}) {
        SCOPED_TRACE(fields);
        auto description = nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "Engine.SpriteRenderer"}]})");
        // Indexing with a key that is absent adds it, so the component gets a fields object
        // holding just the one bad entry.
        description["components"][0]["fields"] = nlohmann::json::parse(fields);
        try {
            Engine::SceneLoader::BuildObjectTree(description, Engine::SceneManager::ActiveScene(), "Bad");
            // Reached when the build returns normally; the failure is recorded here because the
            // catch block below would then be skipped and the test would pass.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            // The bad name is the value of the single entry, so for the first case the message has
            // to contain Materials/None.
            const std::string name = nlohmann::json::parse(fields).begin().value();
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

} // namespace
