// The ball against the game's own elements on a play field: the order of the handlers of
// one contact, and destructions spreading through the destruction radius.
#include "../elements/FieldFixture.h"

#include "gameplay/player/BallFixture.h"
#include "gameplay/player/DestructionRadius.h"
#include "gameplay/powerups/Chainreaction.h"
#include "gameplay/powerups/InertPowerup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace FieldTesting;
using BallTesting::MakeBall;
using Kestro::Skyrondel::Powerups::Chainreaction;

using HeldChainreaction = PowerupTesting::InertPowerup<Chainreaction>;

class BallOnTheField : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        BallTesting::UseShotValues();
    }
    Element& Numbered(int number, float x, float y = 100) {
        Element& element = Make(Record(x, y));
        element.SetLevel(number);
        element.GetTransform().SetLocalScale({1, 1, 0}); // popped in
        return element;
    }
    static void StepUntilContact(const std::function<bool()>& done) {
        for (int frame = 0; frame < 60 && !done(); ++frame) TestSupport::StepFrames(1, 1.0f / 60);
    }
};

TEST_F(BallOnTheField, TheBallsHandlersRunBeforeTheElementsInTheirOwnOrder) {
    // The pass-through test reads the element's number before the hit lowers it.
    Mapping::Instance()->SetDamageElementOnCollision(1);
    Mapping::Instance()->SetAlwaysCrushThrough(true);
    Element& element = Numbered(3, 0);
    BasePlayer& ball = MakeBall({0, 0.4f});
    ball.SetLevel(2);
    ball.Rigidbody()->SetVelocity({0, 5});
    StepUntilContact([&] { return element.Level() != 3; });
    EXPECT_EQ(element.Level(), 2);
    EXPECT_EQ(Mapping::Instance()->DestroyedElementsNoBounce(), 0);
    EXPECT_LT(ball.Rigidbody()->Velocity().y, 0);

    // The speed bonus sees the speed-up of the same contact: 16 -> 17.6 gives 3 of 4, not 2.
    Mapping::Instance()->SetNumberRaisedWithSpeed(true);
    BasePlayer& fast = MakeBall({2, -1});
    auto* wall = Engine::GameObject::Create("Wall")->AddComponent<Engine::BoxCollider2D>();
    wall->GetTransform().SetPosition({-2, 3, 0}); // out of the way: ten counted contacts first
    while (fast.BounceCorrection()->BounceCount() < 10) BallTesting::BallTest::Touch(fast, *wall);
    fast.BounceCorrection()->SetVelocity(16);
    fast.Rigidbody()->SetVelocity({16, 0});
    Numbered(50, 260, -100);
    StepUntilContact([&] { return fast.BounceCorrection()->BounceCount() > 10; });
    EXPECT_NEAR(fast.BounceCorrection()->Velocity(), 17.6f, 1e-3);
    EXPECT_EQ(fast.Level(), 3);
}

TEST_F(BallOnTheField, ADestructionTakesTheWeakerNeighboursWithinTheRadiusAlong) {
    Mapping::Instance()->SetDestructionRadius(1.5f); // 30 field units: the next element's edge
    BasePlayer& ball = MakeBall({0, -3});
    ball.SetLevel(3);
    Element& hit = Numbered(3, 0);
    Element& next = Numbered(4, 40);       // reached once the ball counts 4
    Element& afterNext = Numbered(5, 80);  // only from the next one, once the ball counts 5
    Element& stronger = Numbered(9, -40);  // within reach, too strong
    Element& far = Numbered(1, 200);       // out of reach
    hit.StartDestroyChainreaction(ball);
    EXPECT_TRUE(hit.IsDestroyedInPlay());
    EXPECT_TRUE(next.IsDestroyedInPlay());
    EXPECT_TRUE(afterNext.IsDestroyedInPlay());
    EXPECT_FALSE(stronger.IsDestroyedInPlay());
    EXPECT_FALSE(far.IsDestroyedInPlay());
    EXPECT_EQ(ball.Level(), 6);

    // A chain reaction spreads by its own rule.
    ball.PowerupManager().Add(std::make_shared<HeldChainreaction>());
    Element& other = Numbered(1, 0, -100);
    Element& beside = Numbered(1, 40, -100);
    other.StartDestroyChainreaction(ball);
    EXPECT_FALSE(beside.IsDestroyedInPlay());
}

} // namespace
