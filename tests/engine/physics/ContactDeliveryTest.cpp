/*
 * Runs small physics scenes and checks which contact events reach the objects' handlers, in what
 * order and in what state of the world. Helpers from PhysicsTests place boxes and balls, and
 * ContactCounter components count events and pass them to a lambda. Events arrive after the
 * physics step, so a handler may destroy or disable objects, and an event made stale by that is
 * dropped. The later tests change transforms, sizes, body types and ignored pairs between steps.
 * Frames last 1/60 s.
 */
#include "PhysicsTestObjects.h"

#include "engine/base/StaticReset.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using namespace PhysicsTests;
using Engine::Vector2;

constexpr float Step = 1.0f / 60;

TEST(ContactDelivery, ABallBouncesAHundredTimesBetweenWallsAtItsSpeedWithHandlersAfterTheStep) {
    Box(Place("Left", {-3, 0}), {0.5f, 10});
    Box(Place("Right", {3, 0}), {0.5f, 10});
    auto* ballObject = Place("Ball", {0, 0});
    auto* ball = Ball(ballObject, 0.25f, {8, 3});
    const float speed = Vector2(8, 3).Magnitude();
    auto* counter = ballObject->AddComponent<ContactCounter>();
    Box(Place("Floor", {0, -3}), {10, 0.5f});
    Box(Place("Ceiling", {0, 3}), {10, 0.5f});
    float worstSpeedError = 0;
    bool calledInsideStep = false;
    counter->onCollisionEnter = [&](const Engine::Collision2D& collision) {
        // A locked world is in the middle of its step, when bodies and colliders cannot be created
        // or destroyed.
        calledInsideStep |= Engine::PhysicsWorld::World().IsLocked();
        worstSpeedError = std::max(worstSpeedError, std::abs(ball->Velocity().Magnitude() - speed));
        EXPECT_NE(collision.collider, nullptr);
        EXPECT_EQ(collision.otherCollider->GetGameObject(), ballObject);
        // The normal points from the wall towards the ball.
        const Vector2 toBall = Vector2(ballObject->GetTransform().Position().x, ballObject->GetTransform().Position().y) -
                               collision.GetContact(0).point;
        EXPECT_GT(Vector2::Dot(toBall, collision.GetContact(0).normal), 0);
    };
    // The ball's centre covers 5 units between faces: 8 / 5 + 3 / 5 = 2.2 hits per second, so 100
    // take about 45 s. 3000 frames are 50 s, and they end the loop if contacts go missing.
    for (int frame = 0; frame < 3000 && counter->collisionEnters < 100; ++frame) Engine::Runtime::Step(Step);
    EXPECT_GE(counter->collisionEnters, 100);
    EXPECT_FALSE(calledInsideStep);
    EXPECT_LT(worstSpeedError, 1e-4f);
    EXPECT_LT(std::abs(ballObject->GetTransform().Position().x), 3);
}

// A ball pushed into a corner touches both walls in the same step; when the first handler
// destroys the ball or disables its collider, the second event of that step is stale.
TEST(ContactDelivery, AHandlerThatDestroysOrDisablesDropsTheStaleEventOfTheSameStep) {
    enum class Change { Nothing, DestroyTheBall, BallDisablesItsCollider };
    struct Case {
        const char* name;
        Change change;
        // How often the two wall handlers run in total; where the ball disables its collider the
        // check is at most 1.
        int wallEnters;
    };
    const Case cases[] = {{"nothing changes", Change::Nothing, 2},
                          {"destroy the other object", Change::DestroyTheBall, 1},
                          {"disable own collider", Change::BallDisablesItsCollider, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::StaticReset::ResetAll();
        auto* wallA = Place("WallA", {-1, 0});
        auto* wallB = Place("WallB", {0, -1});
        Box(wallA, {1.2f, 4});
        Box(wallB, {4, 1.2f});
        // The walls' faces are at -0.4 and the ball reaches to -0.45 on both axes, so it overlaps
        // both from the start.
        auto* ballObject = Place("Ball", {-0.2f, -0.2f});
        Ball(ballObject, 0.25f, {-1, -1});
        auto* ballCounter = ballObject->AddComponent<ContactCounter>();
        int wallEnters = 0;
        for (auto* wall : {wallA, wallB}) {
            wall->AddComponent<ContactCounter>()->onCollisionEnter = [&, c](const Engine::Collision2D& collision) {
                ++wallEnters;
                // In a wall's handler the collision's object is the ball. It is gone before the
                // second wall's turn, so that wall must hear nothing.
                if (c.change == Change::DestroyTheBall) Engine::Object::DestroyImmediate(collision.GetGameObject());
            };
        }
        ballCounter->onCollisionEnter = [&, c](const Engine::Collision2D& collision) {
            if (c.change == Change::BallDisablesItsCollider) collision.otherCollider->SetEnabled(false);
        };
        TestSupport::StepFrames(1, Step);
        // The ball's own handler may run before or after a wall's for the first contact.
        if (c.change == Change::BallDisablesItsCollider) {
            EXPECT_EQ(ballCounter->collisionEnters, 1);
            EXPECT_LE(wallEnters, 1);
        } else {
            EXPECT_EQ(wallEnters, c.wallEnters);
        }
        TestSupport::StepFrames(3, Step); // the world goes on
    }
}

TEST(ContactDelivery, KinematicObjectsMeetStaticSensorsAndWakeRestingBalls) {
    auto* floor = Place("Floor", {0, -4});
    Box(floor, {6, 1}, true);
    auto* floorCounter = floor->AddComponent<ContactCounter>();
    Box(Place("Wall", {3, -4}), {1, 4});            // static: no trigger events with the floor
    Box(Place("Strip", {0, -3.6f}), {6, 0.5f}, true); // nor with another static trigger
    auto* element = Place("Element", {0, 0});
    KinematicBox(element, {1, 1});

    TestSupport::StepFrames(2, Step);
    EXPECT_EQ(floorCounter->triggerEnters, 0);
    // The floor's top is at -3.5 and the element's underside comes to -4.3, so they overlap;
    // staying there for five frames still counts as one enter.
    element->GetTransform().SetPosition({0, -3.8f, 0});
    TestSupport::StepFrames(5, Step);
    EXPECT_EQ(floorCounter->triggerEnters, 1);
    EXPECT_EQ(floorCounter->triggerExits, 0);
    element->GetTransform().SetPosition({0, 0, 0});
    TestSupport::StepFrames(5, Step);
    EXPECT_EQ(floorCounter->triggerEnters, 1);
    EXPECT_EQ(floorCounter->triggerExits, 1);

    auto* ballObject = Place("Ball", {3, 3});
    Ball(ballObject, 0.25f, {0, 0});
    auto* ballCounter = ballObject->AddComponent<ContactCounter>();
    // Long enough for the ball to fall asleep; moving the element onto it has to wake it, or the
    // contact would go unheard.
    TestSupport::StepFrames(120, Step); // 2 s at rest
    element->GetTransform().SetPosition({3, 3.5f, 0});
    TestSupport::StepFrames(2, Step);
    EXPECT_EQ(ballCounter->collisionEnters, 1);
}

TEST(ContactDelivery, TheBallMovedByThePhysicsHearsOfAContactFirst) {
    for (bool obstacleFirst : {true, false}) {
        SCOPED_TRACE(obstacleFirst ? "obstacle made first" : "ball made first");
        std::vector<std::string> heard;
        auto makeObstacle = [&] {
            auto* kinematic = Place("Element", {0, 1});
            KinematicBox(kinematic, {1, 0.5f});
            kinematic->AddComponent<ContactCounter>()->onCollisionEnter = [&](const auto&) { heard.push_back("element"); };
            auto* fixed = Place("Floor", {0, -1});
            Box(fixed, {1, 0.5f});
            fixed->AddComponent<ContactCounter>()->onCollisionEnter = [&](const auto&) { heard.push_back("floor"); };
        };
        if (obstacleFirst) makeObstacle();
        auto* ballObject = Place("Ball", {0, 0});
        Ball(ballObject, 0.25f, {0, 6});
        ballObject->AddComponent<ContactCounter>()->onCollisionEnter = [&](const auto&) { heard.push_back("ball"); };
        if (!obstacleFirst) makeObstacle();
        // The ball needs 0.5 / 6 s to reach the element and 1 / 6 s more to the floor, about 15
        // frames; 60 is a limit for the case that events are missing.
        for (int frame = 0; frame < 60 && heard.size() < 4; ++frame) TestSupport::StepFrames(1, Step);
        // The same list holds for both orders of creation, so the order of handlers cannot rest on
        // which object was made first.
        EXPECT_EQ(heard, (std::vector<std::string>{"ball", "element", "ball", "floor"}));
        // The lambdas hold references to heard, which ends with this pass, so the scene is reset
        // while it still exists.
        Engine::StaticReset::ResetAll();
    }
}

TEST(ContactDelivery, ResizingAColliderInContactRaisesNoSecondEnter) {
    auto* floor = Place("Floor", {0, -4});
    Box(floor, {6, 1}, true);
    auto* floorCounter = floor->AddComponent<ContactCounter>();
    auto* element = Place("Element", {0, -3.2f});
    auto* box = KinematicBox(element, {1, 1});
    TestSupport::StepFrames(2, Step);
    ASSERT_EQ(floorCounter->triggerEnters, 1);

    // Changing the size must not look like leaving and coming back: the underside goes from -3.7
    // to -3.95, below the floor's top at -3.5 throughout.
    box->SetSize({1.5f, 1.5f});
    TestSupport::StepFrames(2, Step);
    element->GetTransform().SetLocalScale({0.8f, 0.8f, 1}); // a pulsing element
    TestSupport::StepFrames(2, Step);
    element->GetTransform().SetLocalScale({1.2f, 1.2f, 1});
    TestSupport::StepFrames(2, Step);
    EXPECT_EQ(floorCounter->triggerEnters, 1);
    EXPECT_EQ(floorCounter->triggerExits, 0);
    // The new size is what the world sees: shrunk far enough, the element leaves the floor.
    element->GetTransform().SetLocalScale({0.1f, 0.1f, 1});
    // 1.5 * 0.1 leaves a half height of 0.075, so the underside at -3.275 clears the floor.
    TestSupport::StepFrames(2, Step);
    EXPECT_EQ(floorCounter->triggerExits, 1);
}

TEST(ContactDelivery, AnIgnoredPairNeverTouchesUntilTheIgnoreIsUndone) {
    auto* wall = Place("Wall", {2, 0});
    auto* wallBox = Box(wall, {0.5f, 4});
    auto* ballObject = Place("Ball", {0, 0});
    auto* ball = Ball(ballObject, 0.25f, {5, 0});
    auto* counter = ballObject->AddComponent<ContactCounter>();
    Engine::Physics2D::IgnoreCollision(*ballObject->GetComponent<Engine::CircleCollider2D>(), *wallBox);
    // At speed 5 for 1 s the ball ends near x = 5, having gone through the wall at 2.
    TestSupport::StepFrames(60, Step);
    EXPECT_EQ(counter->collisionEnters, 0);
    EXPECT_GT(ballObject->GetTransform().Position().x, 3);

    Engine::Physics2D::IgnoreCollision(*ballObject->GetComponent<Engine::CircleCollider2D>(), *wallBox, false);
    ballObject->GetTransform().SetPosition({0, 0, 0});
    ball->SetVelocity({5, 0});
    TestSupport::StepFrames(60, Step);
    EXPECT_EQ(counter->collisionEnters, 1);
    EXPECT_LT(ball->Velocity().x, 0);
}

TEST(ContactDelivery, GravityScaleAndTheScenesGravityDecideWhatFalls) {
    Engine::Physics2D::SetGravity({0, -10});
    auto* floating = Place("Ball", {0, 0})->AddComponent<Engine::Rigidbody2D>();
    floating->SetGravityScale(0);
    floating->GetGameObject()->AddComponent<Engine::CircleCollider2D>();
    auto* padlock = Place("Padlock", {5, 0});
    auto* falling = padlock->AddComponent<Engine::Rigidbody2D>();
    // Set before the collider is added, and expected to survive it: the mass must not be worked
    // out from the box's area.
    falling->SetMass(2);
    Box(padlock, {1, 1});
    TestSupport::StepFrames(30, Step);
    EXPECT_EQ(floating->GetTransform().Position().y, 0);
    // Free fall for 0.5 s at 10 gives 0.5 * 10 * 0.25 = 1.25 units.
    EXPECT_LT(padlock->GetTransform().Position().y, -1);
    EXPECT_FLOAT_EQ(falling->Mass(), 2);
}

} // namespace

namespace {
using namespace PhysicsTests;

TEST(ContactDelivery, BodyTypeAndSimulationChangeAtRunTime) {
    constexpr float Step = 1.0f / 60;
    Box(Place("Wall", {2, 0}), {0.5f, 4});
    auto* ballObject = Place("Ball", {0, 0});
    auto* ball = Ball(ballObject, 0.25f, {3, 0});
    auto* counter = ballObject->AddComponent<ContactCounter>();
    auto x = [&] { return ballObject->GetTransform().Position().x; };

    ball->SetBodyType(Engine::RigidbodyType2D::Static);
    TestSupport::StepFrames(10, Step);
    EXPECT_EQ(x(), 0);
    ball->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    // Given again after the static spell, so that in the next frames only the missing simulation
    // can keep the ball still.
    ball->SetVelocity({3, 0});
    ball->SetSimulated(false); // out of the world: neither moves nor touches
    TestSupport::StepFrames(10, Step);
    EXPECT_EQ(x(), 0);
    // The ball now overlaps the wall, whose face is at 1.75, but out of the world it must not
    // raise an event until it is simulated again.
    ballObject->GetTransform().SetPosition({1.9f, 0, 0});
    TestSupport::StepFrames(10, Step);
    EXPECT_EQ(counter->collisionEnters, 0);
    ball->SetSimulated(true);
    TestSupport::StepFrames(2, Step);
    EXPECT_EQ(counter->collisionEnters, 1);
}

} // namespace
