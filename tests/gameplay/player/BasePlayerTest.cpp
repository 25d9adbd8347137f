/*
 * Checks a ball's rules for growing, bouncing, landing, being crushed and being destroyed, mostly
 * by raising events and calling handlers directly instead of waiting for the physics. Touch stands
 * for a contact, OnFloorCollision for a landing and OnCrush for a crush; frames are stepped where
 * a delay, an animation or real movement is under test. Results are read from the ball and from
 * shared state: the counters in the config, the list of balls, the landing event and the gate
 * behind CanMove. Because that state is shared, the number of balls made and the order in which
 * they land matter.
 */
#include "gameplay/player/BasePlayer.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/effects/HitEffects.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BallFixture.h"
#include "gameplay/player/CrushDetection.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerups/InertPowerup.h"
#include "gameplay/powerups/NoBounce.h"
#include "support/VectorNear.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using BallTesting::BallTest;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::TurnManager;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::Powerups::NoBounce;
using Kestro::Skyrondel::Powerups::Powerup;

// A powerup whose removal, like every powerup's, takes it out of the first ball's list only.
struct SharedPowerup : PowerupTesting::InertPowerup<NoBounce> {
    // Counts the calls, since the lists alone cannot tell whether Remove ran once for each ball.
    int removals = 0;
    void Remove() override {
        ++removals;
        BasePlayer::PlayerInstances().front()->PowerupManager().LosePowerup(*this);
    }
};

class BallRules : public BallTest {
protected:
    // At the default place the box's lower edge is at 0.8 and a ball at the origin reaches up to
    // 0.2, so they do not overlap and a contact comes only from Touch.
    Element& MakeElement(int number, Engine::Vector2 at = {0, 1}) {
        auto& box = MakeWall(at, {0.4f, 0.4f}, "Element");
        auto* element = box.GetGameObject()->AddComponent<Element>();
        element->SetLevel(number);
        return *element;
    }
    static Engine::Collider2D& ColliderOf(Element& element) {
        return *element.GetGameObject()->GetComponent<Engine::Collider2D>();
    }
};

TEST_F(BallRules, ANumberGrowsOnlyWithTheBallsOwnDestructions) {
    auto& ball = MakeBall();
    auto& other = MakeBall();
    ball.SetLevel(5);
    Element& element = MakeElement(5);
    // Both balls exist when the event is raised, so the ball passed along with the element has to
    // decide whose number grows.
    Element::OnElementDestroyedByPlayer.Raise(element, ball);
    EXPECT_EQ(ball.Level(), 6);
    EXPECT_EQ(ball.LevelDisplay()->GetText(), "6");
    EXPECT_EQ(other.Level(), 0);
}

TEST_F(BallRules, BallsFlyThroughEachOther) {
    auto& main = MakeBall({0, 0});
    auto& clone = MakeBall({1, 0});
    main.Rigidbody()->SetVelocity({5, 0});
    clone.Rigidbody()->SetVelocity({-5, 0});
    // The centres start 1 apart and the radii add up to 0.4, leaving a gap of 0.6. At a closing
    // speed of 10 each step takes about 0.167, so the fourth would bring contact, and after eight
    // the centres have passed each other. With a bounciness of 1, a contact would show in the
    // velocities.
    TestSupport::StepFrames(8, 1.0f / 60); // they would meet after four steps
    EXPECT_EQ(main.Rigidbody()->Velocity(), Engine::Vector2(5, 0));
    EXPECT_EQ(clone.Rigidbody()->Velocity(), Engine::Vector2(-5, 0));
}

TEST_F(BallRules, UnderTheNoBounceRuleABallFliesThroughWhatItCanDestroyAndBouncesOffTheRest) {
    config().SetAlwaysCrushThrough(true);
    auto& effects = EffectTesting::MakeHitEffects();
    auto& ball = MakeBall();
    ball.SetLevel(3);
    Element& three = MakeElement(3);
    Element& four = MakeElement(4, {1, 1});
    Body(ball).SetVelocity({1, 5});
    // Runs while the ball still has its incoming velocity, which it needs to know later: by the
    // time the contact handler is called the bounce has already turned the velocity round, and (1,
    // 5) could not be restored from that alone.
    ball.FixedUpdate();
    Body(ball).SetVelocity({1, -5}); // the physics engine's bounce

    // An equal number is enough, 3 against 3. The pair is also set to ignore each other, so the
    // physics does not bounce the ball again while it is still inside the element.
    Touch(ball, ColliderOf(three));
    EXPECT_EQ(Body(ball).Velocity(), Engine::Vector2(1, 5));
    EXPECT_EQ(config().DestroyedElementsNoBounce(), 1);
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(ColliderOf(three), *ball.Collider()));
    EXPECT_EQ(EffectTesting::PlayingEffects(effects), 0);

    // Now 3 meets 4: the bounce stands, the fly-through counter stays at 1 and a hit effect plays.
    // The collision counter reaches 2 because it takes in both kinds of contact.
    Body(ball).SetVelocity({1, -5});
    Touch(ball, ColliderOf(four), {1, 0.8f});
    EXPECT_EQ(Body(ball).Velocity().y, -5);
    EXPECT_EQ(config().DestroyedElementsNoBounce(), 1);
    EXPECT_EQ(EffectTesting::PlayingEffects(effects), 1);
    EXPECT_EQ(config().ElementCollisions(), 2);

    // A ball carrying the powerup follows the same rule.
    config().SetAlwaysCrushThrough(false);
    // With the config rule off, only the powerup can let the ball through, here 3 against 2.
    ball.PowerupManager().Add(std::make_shared<SharedPowerup>());
    Element& another = MakeElement(2, {2, 1});
    Touch(ball, ColliderOf(another));
    EXPECT_EQ(config().DestroyedElementsNoBounce(), 2);
}

TEST_F(BallRules, TheLastLandingEndsTheTurnOnceAndReopensTheGateHalfASecondLater) {
    std::vector<BasePlayer*> balls{&MakeBall(), &MakeBall(), &MakeBall()};
    int landedEvents = 0;
    BasePlayer::OnAllPlayersLanded.Add([&] { ++landedEvents; });
    // Opened by hand so that its closing can be seen; the first two landings must leave it open.
    Player::SetCanMove(true);
    balls[1]->OnFloorCollision();
    balls[2]->OnFloorCollision();
    EXPECT_EQ(landedEvents, 0);
    EXPECT_TRUE(Player::CanMove());
    balls[0]->OnFloorCollision();
    EXPECT_EQ(landedEvents, 1);
    EXPECT_FALSE(Player::CanMove());
    // Seven frames are still short of the half second, and the two after them take it past.
    TestSupport::StepFrames(7);
    EXPECT_FALSE(Player::CanMove());
    TestSupport::StepFrames(2);
    EXPECT_TRUE(Player::CanMove());
}

TEST_F(BallRules, AFailingLandingListenerStillLetsTheAimReopen) {
    auto& ball = MakeBall();
    // The exception leaves OnFloorCollision, yet the gate must be closed and its reopening already
    // arranged. Otherwise one failing listener would leave the player unable to aim again.
    BasePlayer::OnAllPlayersLanded.Add([] { throw std::runtime_error("listener failed"); });
    Player::SetCanMove(true);
    EXPECT_THROW(ball.OnFloorCollision(), std::runtime_error);
    EXPECT_FALSE(Player::CanMove());
    TestSupport::StepFrames(9);
    EXPECT_TRUE(Player::CanMove());
}

TEST_F(BallRules, ThePictureStretchesAlongTheFlight) {
    auto& ball = MakeBall();
    // The expected width of 0.5 and height of 2 multiply to 1, so the stretch keeps the picture's
    // area. Upward flight is angle 0 and flight to the left is 90, counted anticlockwise; a
    // resting ball has no direction and returns to its plain scale.
    Body(ball).SetVelocity({0, 24});
    ball.Deform();
    TestSupport::ExpectNear(ball.Image()->GetTransform().LocalScale(), {0.5f, 2, 1});
    EXPECT_NEAR(ball.Image()->GetTransform().EulerAngles().z, 0, 1e-4);
    Body(ball).SetVelocity({-3, 0});
    ball.Deform();
    EXPECT_NEAR(ball.Image()->GetTransform().EulerAngles().z, 90, 1e-3);
    Body(ball).SetVelocity({});
    ball.Deform();
    EXPECT_EQ(ball.Image()->GetTransform().LocalScale(), Engine::Vector3::One());
}

TEST_F(BallRules, TheRestPointIsATenthOfTheRadiusAboveTheFloorLine) {
    config().SetSkinScaleMultiplier(1.5f);
    auto& ball = MakeBall();
    // Replaces the template's 0.2 after the ball is built, so the rest point has to follow the
    // collider's present radius.
    ball.Collider()->SetRadius(20);
    TestSupport::ExpectNear(ball.GetFloorPos(), {0, -262, -10});
}

TEST_F(BallRules, AnInactiveBallIgnoresACrush) {
    auto& ball = MakeBall();
    ball.GetGameObject()->SetActive(false);
    // A direct call reaches an inactive object as well, so OnCrush itself has to turn it away.
    ball.OnCrush();
    EXPECT_EQ(config().PlayerCrushed(), 0);
    ball.GetGameObject()->SetActive(true);
    ball.OnCrush();
    EXPECT_EQ(config().PlayerCrushed(), 1);
    EXPECT_FALSE(ball.Collider()->Enabled());
    EXPECT_FALSE(ball.CrushDetection()->Enabled());

    // Shrunk away, it pops in half a unit above its rest point less 50, collider on at once.
    TestSupport::StepFrames(10); // the 0.5 s shrink and a frame
    EXPECT_TRUE(ball.Collider()->Enabled());
    EXPECT_NEAR(ball.GetTransform().LocalPosition().y, ball.GetFloorPos().y - 49.5f, 1e-3);
    // Crush detection returns last: after 20 frames the ball is grounded and at full size with
    // detection still off, and after 30 it is on.
    TestSupport::StepFrames(10);
    EXPECT_TRUE(ball.IsGrounded());
    EXPECT_EQ(ball.GetTransform().LocalScale(), Engine::Vector3::One());
    EXPECT_FALSE(ball.CrushDetection()->Enabled());
    TestSupport::StepFrames(10);
    EXPECT_TRUE(ball.CrushDetection()->Enabled());
}

TEST_F(BallRules, ACrushOnAFloorContactEndsThatContact) {
    config().SetCollisionsWithGround(2);
    auto& ball = MakeBall();
    auto& floor = MakeFloor();
    int landedEvents = 0;
    BasePlayer::OnAllPlayersLanded.Add([&] { ++landedEvents; });
    Correction(ball).Follow({});
    auto& wall = MakeWall({-3, 0}, {1, 10});
    // Leaves the count one short of the crush, so the next floor contact is both a landing and the
    // 400th contact. The crush has to win, with no landing reported.
    for (int i = 0; i < 399; ++i) Touch(ball, wall);
    Body(ball).SetVelocity({3, -4});
    Touch(ball, floor); // the 400th contact crushes
    EXPECT_EQ(config().PlayerCrushed(), 1);
    EXPECT_FALSE(ball.IsGrounded());
    EXPECT_EQ(landedEvents, 0);
    // Touch calls the handlers directly, so this contact arrives whatever the state of the ball's
    // collider.
    Touch(ball, floor); // after the pop-in: the landing
    EXPECT_TRUE(ball.IsGrounded());
    EXPECT_EQ(landedEvents, 1);
}

TEST_F(BallRules, EachLevelEndsEveryPowerupOfEveryBall) {
    auto& main = MakeBall();
    auto& clone = MakeBall();
    auto shared = std::make_shared<SharedPowerup>();
    main.PowerupManager().Add(shared);
    // Both lists hold the same object, and its Remove reaches only the first ball's list. The
    // clone's list can therefore become empty only if the ball clears it as well.
    clone.PowerupManager().Add(shared);
    GameManager::OnLevelDecided.Raise({});
    EXPECT_EQ(main.PowerupManager().Count(), 0u);
    EXPECT_EQ(clone.PowerupManager().Count(), 0u);
    EXPECT_EQ(shared->removals, 2);
}

TEST_F(BallRules, ADestroyedBallLeavesNoListenerBehind) {
    auto& main = MakeBall();
    // Taken after the first ball is made, so its own actions belong to the baseline. The check
    // that the clone raises the count keeps the later equality from passing for nothing.
    const std::size_t actions = TurnManager::Count();
    auto& clone = MakeBall();
    EXPECT_GT(TurnManager::Count(), actions);
    Engine::Object::DestroyImmediate(clone.GetGameObject());
    EXPECT_EQ(TurnManager::Count(), actions);
    ASSERT_EQ(BasePlayer::PlayerInstances().size(), 1u);
    EXPECT_EQ(BasePlayer::PlayerInstances().front().Get(), &main);

    Element& element = MakeElement(1);
    // Each event is raised once more, since a listener left by the clone would now act on a
    // destroyed ball. The main ball is the only one left, so its landing ends the turn, and its
    // number goes from 0 to 1 for the one destruction.
    Element::OnElementDestroyedByPlayer.Raise(element, main);
    GameManager::OnLevelDecided.Raise({});
    GameManager::OnWin->InstantInvoke();
    main.OnFloorCollision(); // all landed: the turn-end actions run
    EXPECT_EQ(main.Level(), 1);
}

} // namespace
