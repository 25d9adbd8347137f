// The ball in the game scene: resting with its number, a shot of bounces and speed-ups that
// lands and ends the turn, and an element pushed onto the floor losing the level.
#include "../GameFlowFixture.h"

#include "config/variables/ConfigMapping.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::Elements::ElementContainer;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::PlayerManagement::Bounce;
using Kestro::Skyrondel::PlayerManagement::Path;
using Kestro::Skyrondel::PlayerManagement::Player;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

constexpr float Frame = 0.05f;

class BallInTheGameScene : public GameSceneFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        auto& config = *Mapping::Instance();
        config.SetMovementMultiplier(1);
        config.SetSkinScaleMultiplier(1);
        config.SetCollisionsWithGround(2);
        config.SetStartNumber(1); // the main ball starts each level with it
        // Too strong to fall to this shot, so the level is not won under the ball.
        auto level = Level(1, 0, 100, {150}, 5);
        level->Elements.front().TrueNumber = 50;
        LoadGameScene({level});
        ASSERT_EQ(BasePlayer::PlayerInstances().size(), 1u);
        ball = BasePlayer::PlayerInstances().front().Get();
        ASSERT_TRUE(TestSupport::StepUntil([] { return Player::CanMove(); }, Frame));
    }

    // Up and to the right, shallow enough to meet the walls a good many times.
    void Launch() {
        ball->SetIsGrounded(false);
        const Engine::Vector3 at = ball->GetTransform().Position();
        const float radians = 20 * 3.14159265f / 180;
        ball->BounceCorrection()->Follow(Path({Bounce{{}, at, {std::cos(radians), std::sin(radians)}}}));
    }

    BasePlayer* ball = nullptr;
};

TEST_F(BallInTheGameScene, AShotBouncesSpeedsUpLandsAndTheFieldDrops) {
    EXPECT_TRUE(ball->IsGrounded() || ball->Rigidbody()->Velocity() == Engine::Vector2::Zero());
    EXPECT_EQ(ball->LevelDisplay()->GetText(), "1");
    int landedEvents = 0;
    BasePlayer::OnAllPlayersLanded.Add([&] { ++landedEvents; });
    const float fieldStart = ElementContainer::Instance()->GetTransform().Position().y;
    const float restY = ball->GetTransform().LocalPosition().y;

    Launch();
    auto& correction = *ball->BounceCorrection();
    float topSpeed = 0;
    int mostBounces = 0;
    for (int frame = 0; frame < 2400 && landedEvents == 0; ++frame) {
        TestSupport::StepFrames(1, Frame);
        topSpeed = std::max(topSpeed, correction.Velocity());
        mostBounces = std::max(mostBounces, correction.BounceCount());
    }
    EXPECT_GT(mostBounces, 10);
    EXPECT_GT(topSpeed, correction.baseVelocity);
    EXPECT_LE(topSpeed, correction.maxVelocity);
    EXPECT_EQ(landedEvents, 1);
    EXPECT_TRUE(ball->IsGrounded());
    EXPECT_EQ(ball->Rigidbody()->Velocity(), Engine::Vector2::Zero());
    EXPECT_NEAR(ball->GetTransform().LocalPosition().y, restY, 1e-3);
    TestSupport::StepFrames(40, Frame);
    EXPECT_LT(ElementContainer::Instance()->GetTransform().Position().y, fieldStart);
    EXPECT_EQ(landedEvents, 1);
    EXPECT_EQ(correction.BounceCount(), 0); // the turn end's reset
}

TEST_F(BallInTheGameScene, AnElementPushedOntoTheFloorLosesTheLevel) {
    ASSERT_FALSE(ElementContainer::Instance()->Elements().empty());
    auto& element = *ElementContainer::Instance()->Elements().front();
    const float awayFromTheBall = ball->GetTransform().LocalPosition().x > 0 ? -150.0f : 150.0f;
    element.GetTransform().SetLocalPosition({awayFromTheBall, -280, element.GetTransform().LocalPosition().z});
    TestSupport::StepFrames(3, Frame);
    EXPECT_GE(Printed("=== LOST ==="), 1);
}

} // namespace
