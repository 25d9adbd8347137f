/*
 * Sends hits to the effect pool and counts its effects, to show that free ones are used before new
 * ones are made. Time moves only when a test steps frames, so the test decides which effects are
 * still playing.
 */
#include "gameplay/effects/CollisionEffectManager.h"

#include "gameplay/effects/HitEffects.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Kestro::Skyrondel::CollisionEffectManager;

TEST(CollisionEffects, AHitPlaysAFreeEffectOfTheFiveMadeUpFrontWhereTheBallHit) {
    auto& manager = EffectTesting::MakeHitEffects();
    ASSERT_EQ(manager.Elements().size(), 5u);
    EXPECT_EQ(CollisionEffectManager::Instance(), &manager);
    for (const auto& effect : manager.Elements()) {
        EXPECT_EQ(effect->GetTransform().Parent(), &manager.GetTransform());
        EXPECT_FALSE(effect->IsPlaying());
    }

    manager.PlayEffect({1, 2, 0});
    const auto& first = manager.Elements()[0];
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->GetTransform().Position(), Engine::Vector3(1, 2, 0));
    EXPECT_EQ(EffectTesting::PlayingEffects(manager), 1);
}

TEST(CollisionEffects, ASixthHitWhileFivePlayGrowsThePoolAndFinishedEffectsAreReused) {
    auto& manager = EffectTesting::MakeHitEffects();
    // No frame passes between the hits, so five effects are still playing when the sixth arrives
    // and the pool must grow from 5 to 6.
    for (int hit = 0; hit < 6; ++hit) manager.PlayEffect({0.1f * hit, 0, 0});
    ASSERT_EQ(manager.Elements().size(), 6u);
    EXPECT_EQ(EffectTesting::PlayingEffects(manager), 6);

    TestSupport::StepFrames(16); // one second: every spark has faded
    EXPECT_EQ(EffectTesting::PlayingEffects(manager), 0);
    manager.PlayEffect({0, 1, 0});
    EXPECT_EQ(manager.Elements().size(), 6u);
    EXPECT_TRUE(manager.Elements()[0]->IsPlaying()) << "the search starts again at the first effect after a growth";
}

} // namespace
