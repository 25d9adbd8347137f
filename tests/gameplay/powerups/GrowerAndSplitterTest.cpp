/*
 * Runs a grower and a splitter through whole turns on the fixture's field and checks the ball, the
 * clone and the movement locks between steps. Each test first puts the ball into a known state,
 * then hands the powerup to the ball's manager, which starts its effect. After that, Wait plays
 * the frames an effect needs, and TurnEnd or a pair of landings brings the countdown. The splitter
 * tests build on the same fixture and add a template for the clone.
 */
#include "PowerupFixture.h"

#include "engine/physics/Rigidbody2D.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "gameplay/player/SplitPlayer.h"
#include "gameplay/powerups/Grower.h"
#include "gameplay/powerups/NoBounce.h"
#include "gameplay/powerups/NoMove.h"
#include "gameplay/powerups/Splitter.h"
#include "support/VectorNear.h"

#include <cmath>

namespace {

using namespace PowerupTesting;
using FieldTesting::Element;
using Kestro::Skyrondel::PlayerManagement::SplitPlayer;
using Kestro::Skyrondel::Powerups::Grower;
using Kestro::Skyrondel::Powerups::NoBounce;
using Kestro::Skyrondel::Powerups::NoMove;
using Kestro::Skyrondel::Powerups::Splitter;

// A power of two, so the frame time is exact in binary and adding frames up brings no rounding
// drift.
constexpr float Frame = 1.0f / 64;
Engine::Vector3 Flat(Engine::Vector2 v) { return {v.x, v.y, 0}; }
// Rounds up so that no less than the asked time passes: 0.3 s is 19.2 frames and runs 20, while
// 0.25 s is exactly 16.
void Wait(float seconds) { TestSupport::StepFrames(static_cast<int>(std::ceil(seconds / Frame)), Frame); }

TEST_F(PowerupTest, AGrowerGrowsTheFrozenBallAndShrinksItBackToItsRestPlace) {
    ball->Rigidbody()->SetVelocity({0, 5});
    auto grower = std::make_shared<Grower>();
    grower->scalar = 2;
    grower->duration = 1;
    Carried().ReceivePowerup(grower);
    Wait(0.25f);
    const Engine::Vector3 halfway = ball->GetTransform().LocalScale();
    EXPECT_GT(halfway.x, halfway.y); // the height follows the width
    EXPECT_FALSE(Element::CanMove());
    EXPECT_FALSE(Player::CanMove());
    EXPECT_EQ(ball->Rigidbody()->Velocity(), Engine::Vector2(0, 0));
    Wait(0.3f);
    // 36 frames, about 0.56 s, have passed since receipt: the growth is over, and the velocity
    // held back during the freeze is returned.
    EXPECT_EQ(ball->GetTransform().LocalScale(), Engine::Vector3(2, 2, 2));
    EXPECT_EQ(ball->Rigidbody()->Velocity(), Engine::Vector2(0, 5));
    EXPECT_TRUE(Element::CanMove());
    EXPECT_TRUE(Player::CanMove());

    ball->Rigidbody()->SetVelocity({0, 0});
    // Moves the ball while it is big, so the shrink has to bring y back to the floor position and
    // leave x at 30.
    ball->GetTransform().SetLocalPosition({30, 40, ball->GetTransform().LocalPosition().z});
    TurnEnd();
    // No frame has run since the turn end, so the aim must close at once and not with the first
    // step of the shrink.
    EXPECT_FALSE(Player::CanMove());
    Wait(0.6f);
    EXPECT_EQ(ball->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
    EXPECT_NEAR(ball->GetTransform().LocalPosition().y, ball->GetFloorPos().y, 1e-3f);
    EXPECT_NEAR(ball->GetTransform().LocalPosition().x, 30, 1e-3f);
    EXPECT_TRUE(Player::CanMove());
    EXPECT_TRUE(Element::CanMove());
}

class SplitterTest : public PowerupTest {
protected:
    void SetUp() override {
        PowerupTest::SetUp();
        cloneTemplate = BallTesting::FieldBallTemplate("PlayerManagement.SplitPlayer");
    }

    // Kept by the fixture because the splitters are handed only the raw pointer.
    std::shared_ptr<Engine::Template> cloneTemplate;
};

TEST_F(SplitterTest, TheCloneFliesOffBesideTheBallAndMergesBackWithItsPointsAndRunningPowerups) {
    // Held before the split, so the clone must carry this same object and not a copy.
    auto passing = Receive<NoBounce>(5);
    ball->SetLevel(6);
    ball->SetIsGrounded(false);
    ball->Rigidbody()->SetVelocity({0, 10});
    auto splitter = std::make_shared<Splitter>();
    splitter->duration = 1;
    splitter->splitPlayerTemplate = cloneTemplate.get();
    Carried().ReceivePowerup(splitter);

    SplitPlayer* clone = splitter->Clone();
    ASSERT_NE(clone, nullptr);
    TestSupport::ExpectNear(clone->GetTransform().Position(), ball->GetTransform().Position());
    // Each ball turns 45 degrees to its own side, so both components are 10 / sqrt(2), about 7.07,
    // and the speed stays 10.
    const float side = 10 / std::sqrt(2.0f);
    TestSupport::ExpectNear(Flat(ball->Rigidbody()->Velocity()), {-side, side, 0});
    TestSupport::ExpectNear(Flat(clone->Rigidbody()->Velocity()), {side, side, 0});
    EXPECT_EQ(clone->Level(), 6);
    ASSERT_EQ(clone->PowerupManager().Count(), 1u); // the splitter stays with the ball
    EXPECT_EQ(clone->PowerupManager()[0], passing);

    Element& element = Make(FieldTesting::Record(0, 0, 1));
    // Two hits give the clone two points. The merge adds only those to the ball, 6 + 2 = 8, and
    // not the clone's whole number.
    Element::OnElementDestroyedByPlayer.Raise(element, *clone);
    Element::OnElementDestroyedByPlayer.Raise(element, *clone);
    auto running = std::make_shared<NoMove>();
    // The coming turn end takes this one from 3 to 2, so it moves to the ball, while the one with
    // a single turn runs out.
    running->duration = 3;
    auto spent = std::make_shared<NoMove>();
    spent->duration = 1;
    clone->PowerupManager().ReceivePowerup(running);
    clone->PowerupManager().ReceivePowerup(spent);

    ball->SetIsGrounded(true);
    clone->SetIsGrounded(true);
    TurnEnd(); // the splitter ends and lets the clone go
    EXPECT_TRUE(clone->IsExpired());
    // A Ref can still be asked whether the clone exists after the wait has destroyed it; the raw
    // pointer could not.
    Engine::Ref<SplitPlayer> gone = clone;
    Wait(0.3f);
    EXPECT_FALSE(gone.Exists());
    EXPECT_EQ(ball->Level(), 8);
    EXPECT_TRUE(Carried().HasPowerup(*running));
    EXPECT_EQ(running->Duration(), 2);
    EXPECT_EQ(running->UsingPlayer(), ball);
    EXPECT_FALSE(Carried().HasPowerup(*spent));
    EXPECT_FALSE(Element::CanMove()); // the running freeze still holds the field
}

// Its clone would rest unexpired while the powerup still has turns: no shot, no countdown.
TEST_F(SplitterTest, ACloneOfASplitterWithTurnsLeftMergesAtTheFirstLandingOfBoth) {
    ball->SetIsGrounded(false);
    ball->Rigidbody()->SetVelocity({0, 10});
    auto splitter = std::make_shared<Splitter>();
    splitter->duration = 2;
    splitter->splitPlayerTemplate = cloneTemplate.get();
    Carried().ReceivePowerup(splitter);
    Engine::Ref<SplitPlayer> clone = splitter->Clone();
    ASSERT_TRUE(clone.Exists());
    const float releaseSpeed = 10;
    // Turning the direction keeps the speed, so the clone's bounce correction must hold the full
    // 10 and not one component of it.
    EXPECT_NEAR(clone->BounceCorrection()->Velocity(), releaseSpeed, 1e-3f);

    clone->OnFloorCollision();
    Wait(0.3f);
    EXPECT_TRUE(clone.Exists()) << "the main ball still flies";
    // The second landing completes the turn: the clone merges although the splitter has a turn
    // left, and its duration goes from 2 to 1.
    ball->OnFloorCollision();
    Wait(0.3f);
    EXPECT_FALSE(clone.Exists());
    Wait(0.3f);
    EXPECT_TRUE(Kestro::Skyrondel::PlayerManagement::PlayerPathPredictionManager::CanDraw());
    EXPECT_EQ(splitter->Duration(), 1);
}

} // namespace
