/*
 * Checks how particles are made around the player within a limited number of slots. CreateParticle
 * takes the slots in turn and returns null when the slot whose turn it is holds a particle; Burst
 * and the steady emission fill the same slots over time. A slot stays in use until it is marked
 * destroyed, so counting the used slots tells how many particles were made.
 */
#include "gameplay/effects/PlayerParticleEmitter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "gameplay/player/BallFixture.h"
#include "gameplay/player/Player.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::PlayerManagement::TrailEffects::PlayerParticleEmitter;

class PlayerParticleEmitterTest : public BallTesting::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        std::string description = BallTesting::BallTemplate;
        const std::string base = "PlayerManagement.BasePlayer";
        // The shared ball text names the base class, and these tests need a Player. Only the first
        // match is replaced; if the name were no longer in the text, replace would throw
        // out_of_range.
        description.replace(description.find(base), base.size(), "PlayerManagement.Player");
        ballTemplate = Engine::Template::FromText(description, "MainBall.json");
        ball = Engine::Instantiate(*ballTemplate)->GetComponent<Player>();
        // Away from the origin, so that a particle placed without regard to the ball is noticed.
        ball->GetTransform().SetPosition({1, 2, 0});
    }
    static PlayerParticleEmitter& MakeEmitter(int slots) {
        auto* emitter = Engine::GameObject::Create("Emitter")->AddComponent<PlayerParticleEmitter>();
        emitter->width = 0.5f;
        emitter->SetMaxParticleCount(slots);
        return *emitter;
    }

    std::shared_ptr<Engine::Template> ballTemplate;
    Player* ball = nullptr;
};

TEST_F(PlayerParticleEmitterTest, EverySlotHoldsOneParticleUntilItIsMarkedDestroyed) {
    PlayerParticleEmitter& emitter = MakeEmitter(3);
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* particle = emitter.CreateParticle();
        ASSERT_NE(particle, nullptr);
        const Engine::Vector3 at = particle->GetTransform().Position();
        EXPECT_NEAR(at.y, 2, 1e-4f);
        // The x position is spread by up to the width of 0.5 on either side of the ball, while y
        // is the ball's own.
        EXPECT_LE(std::abs(at.x - 1), 0.5f + 1e-4f);
        EXPECT_FLOAT_EQ(at.z, 0);
    }
    // A refused call does not move the turn on. It stands at slot 1 here, so freeing slot 0
    // changes nothing, while freeing slot 1 allows one particle and moves the turn to slot 2,
    // still in use.
    EXPECT_EQ(emitter.CreateParticle(), nullptr);
    EXPECT_EQ(emitter.CreateParticle(), nullptr);

    // Slots are taken in turn: a freed slot is reused once the turn comes round to it.
    emitter.Particles()[0].MarkDestroyed();
    EXPECT_EQ(emitter.CreateParticle(), nullptr);
    emitter.Particles()[1].MarkDestroyed();
    EXPECT_NE(emitter.CreateParticle(), nullptr);
    EXPECT_EQ(emitter.CreateParticle(), nullptr);
}

TEST_F(PlayerParticleEmitterTest, WithoutSlotsNothingIsMadeAndGrowingKeepsTheSlotsInUse) {
    PlayerParticleEmitter& emitter = MakeEmitter(0);
    EXPECT_EQ(emitter.CreateParticle(), nullptr);

    emitter.SetMaxParticleCount(1);
    ASSERT_NE(emitter.CreateParticle(), nullptr);
    emitter.SetMaxParticleCount(2);
    EXPECT_TRUE(emitter.Particles()[0].exists);
    EXPECT_FALSE(emitter.Particles()[1].exists);
    TestSupport::StepFrames(2);
    // Two frames of 1/16 s make 0.125 s. An empty slot does not age.
    EXPECT_FLOAT_EQ(emitter.Particles()[0].age, 0.125f);
    EXPECT_FLOAT_EQ(emitter.Particles()[1].age, 0);
}

TEST_F(PlayerParticleEmitterTest, ABurstMakesItsParticlesOneEveryDelayTheFirstAtOnce) {
    // Five slots for a burst of three, so it is the burst's own count and not a lack of slots that
    // ends it.
    PlayerParticleEmitter& emitter = MakeEmitter(5);
    const auto inUse = [&] {
        int count = 0;
        for (const auto& slot : emitter.Particles()) count += slot.exists ? 1 : 0;
        return count;
    };
    emitter.Burst(3, 0.25f);
    // Counted before any frame has run: the first particle is made inside the call to Burst. Four
    // frames of 1/16 s then make up each delay of 0.25 s.
    EXPECT_EQ(inUse(), 1);
    TestSupport::StepFrames(4);
    EXPECT_EQ(inUse(), 2);
    TestSupport::StepFrames(4);
    EXPECT_EQ(inUse(), 3);
    TestSupport::StepFrames(8);
    EXPECT_EQ(inUse(), 3);
}

TEST_F(PlayerParticleEmitterTest, FromCreationOnItMakesOneParticleEveryOneOverTheEmissionSpeedSeconds) {
    // The speed is part of the template because emission begins at creation. A speed of 4 means
    // one particle every 0.25 s, so 4 in 1 s.
    const auto description = Engine::Template::FromText(R"({"name": "Emitter", "components": [
      {"type": "Kestro.Skyrondel.PlayerManagement.TrailEffects.PlayerParticleEmitter", "fields": {"emissionSpeed": 4}}]})",
                                                          "Emitter.json");
    auto* emitter = Engine::Instantiate(*description)->GetComponent<PlayerParticleEmitter>();
    emitter->SetMaxParticleCount(10);

    TestSupport::StepFrames(16); // 1 s
    int made = 0;
    for (const auto& slot : emitter->Particles()) made += slot.exists ? 1 : 0;
    EXPECT_EQ(made, 4);
}

} // namespace
