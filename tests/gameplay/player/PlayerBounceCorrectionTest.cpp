/*
 * Tests how a ball's speed and direction change from the launch through its contacts until it
 * lands or is crushed. Follow() starts a shot and sets the tracked speed; the tests then set the
 * body's velocity by hand and feed in single contacts. The contact count decides when speed-ups,
 * shakes, jitter and finally a crush begin. Wall and floor contacts follow different rules: floor
 * contacts use up a limited number of bounces and work out the upward speed from the tracked one.
 */
#include "gameplay/player/PlayerBounceCorrection.h"

#include "engine/base/Random.h"
#include "engine/math/Vector2.h"
#include "gameplay/effects/Screenshake.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BallFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using BallTesting::BallTest;
using Kestro::Skyrondel::Effects::Screenshake;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::PlayerManagement::Bounce;
using Kestro::Skyrondel::PlayerManagement::Path;

float Degrees(Engine::Vector2 from, Engine::Vector2 to) { return Engine::Vector2::SignedAngle(from, to); }

Engine::Vector2 AtAngle(float degrees, float speed) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {std::cos(radians) * speed, std::sin(radians) * speed};
}

// A direction whose angle to straight up the engine measures as exactly the given degrees
// (to its left): the sideways part walks over the floats next to its exact value.
Engine::Vector2 ExactlyLeftOfUp(float degrees) {
    // With an upward part of 1, the tangent is the sideways part that gives the angle.
    const float exact = std::tan(degrees * 3.14159265f / 180.0f);
    float below = exact, above = exact;
    // Rounding may make the nearest float measure slightly more or less than asked, so the search
    // moves outwards on both sides, one float per step, until the engine's own result matches
    // exactly.
    for (int step = 0; step < 1000; ++step) {
        for (float x : {below, above})
            if (-Engine::Vector2::SignedAngle({-x, 1}, {0, 1}) == degrees) return Engine::Vector2(-x, 1) * 10;
        below = std::nextafter(below, 0.0f);
        above = std::nextafter(above, 1.0f);
    }
    ADD_FAILURE() << "no direction measures " << degrees;
    return {};
}

class ShotRules : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        Screenshake::OnRequested.Add([this](const Screenshake::Request& request) { shakes.push_back(request); });
    }
    std::vector<Screenshake::Request> shakes;
};

TEST_F(ShotRules, TheLaunchLeavesAlongTheAimAtTheLaunchSpeed) {
    auto& ball = MakeBall({1, -2});
    const Engine::Vector2 aim = Engine::Vector2(1, 2).Normalized();
    // The path starts about 0.22 from the ball, which is near enough: the ball is moved onto the
    // start and then launched.
    Correction(ball).Follow(Path({Bounce{{}, {1.2f, -2.1f, 0}, aim}}));
    EXPECT_NEAR(Body(ball).Velocity().x, aim.x * 10, 1e-4);
    EXPECT_NEAR(Body(ball).Velocity().y, aim.y * 10, 1e-4);
    EXPECT_NEAR(ball.GetTransform().Position().x, 1.2f, 1e-5);

    // A path that starts too far away is dropped: the ball goes straight up.
    auto& far = MakeBall({1, -2});
    // Here the start is a full unit away, so neither the position nor the aim is used.
    Correction(far).Follow(Path({Bounce{{}, {2, -2, 0}, aim}}));
    EXPECT_EQ(Body(far).Velocity(), Engine::Vector2(0, 10));
    EXPECT_EQ(far.GetTransform().Position().x, 1);
}

TEST_F(ShotRules, SpeedUpsAndShakesStartAtTheEleventhContactAndJitterAtTheFiftyFirst) {
    auto& ball = MakeBall({-1, 0});
    auto& wall = MakeWall({-3, 0}, {1, 10});
    // Off every axis, so the axis correction leaves the direction alone.
    const Engine::Vector2 start = AtAngle(30, 10);
    Body(ball).SetVelocity(start);
    // The tracked speed is set along with the body's, so both begin at 10.
    Correction(ball).SetVelocity(10);
    TouchUntil(ball, wall, 10);
    EXPECT_EQ(Body(ball).Velocity(), start);
    EXPECT_TRUE(shakes.empty());

    Touch(ball, wall);
    // The eleventh contact multiplies the speed by 1.1, from 10 to 11, and keeps the direction.
    EXPECT_NEAR(Body(ball).Velocity().Magnitude(), 11, 1e-4);
    EXPECT_NEAR(Degrees(start, Body(ball).Velocity()), 0, 1e-3);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].spread, 10);
    EXPECT_EQ(shakes[0].time, 0.2f);
    EXPECT_NEAR(shakes[0].severity, 0.1f, 1e-5);

    TouchUntil(ball, wall, 50);
    const Engine::Vector2 before = Body(ball).Velocity();
    Touch(ball, wall);
    const float turned = std::abs(Degrees(before, Body(ball).Velocity()));
    EXPECT_GT(turned, 0);
    // The jitter is random, so the test checks only its range: some turn, but no more than 3
    // degrees apart from rounding.
    EXPECT_LE(turned, 3.0001f);
}

TEST_F(ShotRules, TheTopSpeedIsCountedOnceWhenReached) {
    auto& ball = MakeBall();
    auto& wall = MakeWall({-3, 0}, {1, 10});
    TouchUntil(ball, wall, 10);
    // A speed-up gives 19.5 x 1.1 = 21.45, which is held at the top speed of 20. The next contact
    // already starts at 20, so it is not counted again.
    Body(ball).SetVelocity(AtAngle(30, 19.5f));
    Touch(ball, wall);
    EXPECT_NEAR(Body(ball).Velocity().Magnitude(), 20, 1e-4);
    EXPECT_EQ(config().ReachedMaxSpeed(), 1);
    Touch(ball, wall);
    EXPECT_NEAR(Correction(ball).Velocity(), 20, 1e-4);
    EXPECT_EQ(config().ReachedMaxSpeed(), 1);
}

TEST_F(ShotRules, TheMovementMultiplierEntersLaunchLimitsAndEverySpeedUp) {
    config().SetMovementMultiplier(2);
    auto& ball = MakeBall();
    auto& wall = MakeWall({-3, 0}, {1, 10});
    Correction(ball).Follow(Path());
    // An empty path launches straight up, here at 10 x 2.
    EXPECT_EQ(Body(ball).Velocity(), Engine::Vector2(0, 20));
    Body(ball).SetVelocity(AtAngle(30, 20));
    TouchUntil(ball, wall, 10);
    Touch(ball, wall);
    EXPECT_NEAR(Correction(ball).Velocity(), 40, 1e-4); // 20 x 1.1 x 2 = 44, held at the top speed 20 x 2
    EXPECT_EQ(config().ReachedMaxSpeed(), 0);           // every old speed lies above 19.9
    Body(ball).SetVelocity(AtAngle(30, 15));
    Touch(ball, wall);
    EXPECT_NEAR(Correction(ball).Velocity(), 33, 1e-4); // 15 x 2.2
}

TEST_F(ShotRules, AxisCorrection) {
    struct Case {
        const char* name;
        float velocityDegrees;
        float ballX;
        float minTurn, maxTurn; // signed, counterclockwise positive
    };
    // Near the vertical, the half of the field the ball is in decides the side it is turned to.
    // Near the horizontal it is turned down in either half. The correction is between 0.5 and 2
    // degrees, and a direction 6 degrees off an axis is left alone.
    const Case cases[] = {
        {"3 left of up, left half: towards the right", 93, -1, -2, -0.5f},
        {"3 left of up, right half: towards the left", 93, 1, 0.5f, 2},
        {"exactly 5 off up: still corrected", 95, -1, -2, -0.5f},
        {"6 off up: untouched", 96, -1, 0, 0},
        {"6 off right: untouched", 6, -1, 0, 0},
        {"6 off down: untouched", 264, -1, 0, 0},
        {"2 above left: turned down", 178, -1, 0.5f, 2},
        {"2 above right: turned down", 2, 1, -2, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ball = MakeBall({c.ballX, 0});
        // The limit of 5 degrees is inclusive, and a sine and cosine rounded the wrong way could
        // land just beyond it. That case therefore uses the searched direction.
        const Engine::Vector2 velocity =
            c.velocityDegrees == 95 ? ExactlyLeftOfUp(5) : AtAngle(c.velocityDegrees, 10);
        Body(ball).SetVelocity(velocity);
        Correction(ball).CorrectTrajectory();
        const float turn = Degrees(velocity, Body(ball).Velocity());
        EXPECT_GE(turn, c.minTurn - 1e-3f);
        EXPECT_LE(turn, c.maxTurn + 1e-3f);
        EXPECT_NEAR(Body(ball).Velocity().Magnitude(), velocity.Magnitude(), 1e-4);
    }
}

TEST_F(ShotRules, FloorContactsBounceAsOftenAsAllowedThenLand) {
    config().SetCollisionsWithGround(2);
    auto& ball = MakeBall({0, -2});
    auto& floor = MakeFloor();
    Correction(ball).Follow(Path());
    const float speed = Correction(ball).Velocity();
    for (int bounce = 0; bounce < 2; ++bounce) {
        // At a speed of 10 this gives 5 sideways and about 8.66 downwards.
        Body(ball).SetVelocity(AtAngle(-60, speed));
        Touch(ball, floor);
        EXPECT_FALSE(ball.IsGrounded());
        // The sideways 5 is kept and the rest of the tracked speed goes upwards: the root of 100 -
        // 25 is about 8.66.
        EXPECT_NEAR(Body(ball).Velocity().y, std::sqrt(speed * speed - 25), 1e-3);
        // Each bounce also puts the ball back at floor height, so it does not sink in.
        EXPECT_EQ(ball.GetTransform().LocalPosition().y, ball.GetFloorPos().y);
    }
    Body(ball).SetVelocity(AtAngle(-60, speed));
    // Both allowed bounces are used up, so the third contact lands the ball and clears its tracked
    // speed.
    Touch(ball, floor);
    EXPECT_TRUE(ball.IsGrounded());
    EXPECT_EQ(Body(ball).Velocity(), Engine::Vector2::Zero());
    EXPECT_EQ(Correction(ball).Velocity(), 0);

    // Sideways at the tracked speed or faster: the least upward speed, never NaN.
    Correction(ball).Follow(Path());
    // The sideways 12 exceeds the tracked 10, so 100 - 144 would put a negative number under the
    // root.
    Body(ball).SetVelocity({-12, -4});
    Touch(ball, floor);
    EXPECT_EQ(Body(ball).Velocity(), Engine::Vector2(-12, 1));
}

TEST_F(ShotRules, ABallIsCrushedAtItsFourHundredthContactWithoutADestruction) {
    config().SetCollisionsWithGround(2);
    auto& ball = MakeBall();
    auto& wall = MakeWall({-3, 0}, {1, 10});
    Correction(ball).Follow(Path());
    Body(ball).SetVelocity(AtAngle(30, 10));
    for (int i = 0; i < 398; ++i) Touch(ball, wall);
    // A destruction at contact 399 starts the count again.
    Touch(ball, wall);
    EXPECT_EQ(Correction(ball).BouncesUntilCrush(), 1);
    Element element;
    // The event alone resets the count; the element does not have to be on the field.
    Element::OnElementDestroyedByPlayer.Raise(element, ball);
    EXPECT_EQ(Correction(ball).BouncesUntilCrush(), 400);
    // Together with the 399 contacts before the destruction this is far more than 400, so a count
    // that had not restarted would have crushed the ball by now.
    for (int i = 0; i < 399; ++i) Touch(ball, wall);
    EXPECT_EQ(config().PlayerCrushed(), 0);
    Touch(ball, wall);
    EXPECT_EQ(config().PlayerCrushed(), 1);
    // The crush starts the contact count afresh.
    EXPECT_EQ(Correction(ball).BounceCount(), 0);
    // After a crush the first floor contact lands the ball.
    EXPECT_EQ(Correction(ball).RemainingFloorBounces(), 0);
}

} // namespace
