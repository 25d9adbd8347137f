/*
 * Tests the tweens that move, scale, push and turn a plain transform, each run by a behaviour on
 * the object it changes. The expected values come from counting frames of 1/16 s. Tweens heading
 * for a fixed goal interpolate towards it and place the object on it exactly at the end, so those
 * results are compared without tolerance. Tweens that add a step per update have no such placing,
 * and there the extra update in the last frame shows in the result.
 */
#include "framework/animations/FaceTowardsAnimation.h"
#include "framework/animations/ForceAnimation.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include "support/VectorNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Kestro::Skyrondel::Extensions::BehaviourAnimationExtension;
using namespace Kestro::Skyrondel::Utility::Animations;
using Engine::Vector3;
using TestSupport::ExpectNear;
using TestSupport::StepFrames;

class TransformTweens : public ::testing::Test {
protected:
    Engine::GameObject* object = Engine::GameObject::Create("Tweened");
    Engine::Behaviour* host = object->AddComponent<Engine::Behaviour>();
    Engine::Transform& transform = object->GetTransform();

    // No target is passed, so the tween finds its transform on the host's own object. The tween is
    // handed back with its concrete type.
    template <class A>
    std::shared_ptr<A> Run(std::shared_ptr<A> tween) {
        BehaviourAnimationExtension::RunAnimation(*host, tween);
        return tween;
    }
};

TEST_F(TransformTweens, MovesToAPointAlongAnOptionalArcAndEndsOnIt) {
    auto straight = std::make_shared<MovementAnimation>();
    straight->SetEndPoint({10, 0, 0});
    straight->SetAnimationTime(1);
    Run(straight);
    StepFrames(8); // half a second
    ExpectNear(transform.Position(), {5, 0, 0});
    // Together 17 frames, one more than the second takes, so the end has placed the object.
    StepFrames(9);
    EXPECT_EQ(transform.Position(), Vector3(10, 0, 0));

    // A move begins wherever the object stands, so it is brought back before the second run.
    transform.SetPosition({0, 0, 0});
    auto arc = std::make_shared<MovementAnimation>();
    arc->SetEndPoint({10, 0, 0});
    arc->SetAnimationTime(1);
    arc->SetCurveScale(2);
    arc->SetCurveCount(1);
    Run(arc);
    StepFrames(8);
    ExpectNear(transform.Position(), {5, 20, 0});
}

TEST_F(TransformTweens, FollowsAMovingTransformAndEndsOnIt) {
    auto other = Engine::GameObject::Create("Other");
    auto follow = std::make_shared<MovementAnimation>();
    follow->SetTargetTransform(&other->GetTransform());
    follow->SetAnimationTime(0.25f);
    Run(follow);
    // The tween ends in the fifth pass, where the frame counter is 4. The sixth moves the other
    // object on to 5 and must no longer pull the follower along.
    for (int frame = 0; frame < 6; ++frame) {
        other->GetTransform().SetPosition({static_cast<float>(frame), 3, 0});
        StepFrames(1);
    }
    EXPECT_EQ(transform.Position(), Vector3(4, 3, 0));
}

TEST_F(TransformTweens, AnOffsetMoveFollowsGameTimeAndStepsTwiceOnItsLastFrame) {
    auto offset = std::make_shared<MovementAnimation>();
    // The offset acts as a speed per second: each update adds -16 / 16 = -1, and the four updates
    // counted below make -4.
    offset->SetOffset({0, -16, 0});
    offset->SetAnimationTime(0.125f);
    Run(offset);
    StepFrames(3); // 2 updates, then the last frame's two
    ExpectNear(transform.Position(), {0, -4, 0});

    // Game time stopped: the offset move stands still, an absolute one goes on.
    transform.SetPosition({0, 0, 0});
    Engine::Time::SetTimeScale(0);
    Run(offset);
    // A second object, so that the two moves do not write to the same transform.
    auto other = Engine::GameObject::Create("Absolute");
    auto absolute = std::make_shared<MovementAnimation>();
    absolute->SetEndPoint({1, 0, 0});
    absolute->SetAnimationTime(0.125f);
    BehaviourAnimationExtension::RunAnimation(*host, absolute, other);
    StepFrames(3);
    EXPECT_EQ(transform.Position(), Vector3(0, 0, 0));
    EXPECT_EQ(other->GetTransform().Position(), Vector3(1, 0, 0));
}

TEST_F(TransformTweens, ANonFiniteProgressLeavesThePlacingToTheEnd) {
    std::vector<Vector3> seen;
    // The animation time stays at 0, so progress is a division by zero.
    auto move = std::make_shared<MovementAnimation>();
    move->SetEndPoint({2, 0, 0});
    move->SetOnAfterUpdateCallback([&] { seen.push_back(transform.Position()); });
    Run(move);
    // A run time of 0 is not past a time of 0, so this frame updates the tween without ending it.
    StepFrames(1, 0); // 0 / 0: not a number
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Vector3(0, 0, 0));
    StepFrames(1); // infinite, then the end
    for (Vector3 p : seen) EXPECT_EQ(p, Vector3(0, 0, 0));
    EXPECT_EQ(transform.Position(), Vector3(2, 0, 0));
}

TEST_F(TransformTweens, ScalingStopsAtTheTargetThenBouncesAroundItAndEndsOnIt) {
    transform.SetLocalScale({0, 0, 0});
    auto scaling = std::make_shared<ScalingAnimation>();
    scaling->SetTargetScale({1, 1, 1});
    scaling->SetEasing(Easing::Out);
    scaling->SetEasingType(EasingTypes::Back);
    scaling->SetAnimationTime(0.5f);
    scaling->SetBounceTime(0.25f);
    scaling->SetBounceCount(2);
    scaling->SetBounceSeverity(0.1f);
    // Both start outside the range of possible scales, so the first bounce value replaces them.
    float low = 2, high = -1;
    bool mainPhase = true;
    scaling->SetOnAfterUpdateCallback([&] {
        float x = transform.LocalScale().x;
        EXPECT_EQ(transform.LocalScale().z, x) << "z moves with x and y";
        // Time01 is measured against the animation time alone, so values above 1 belong to the
        // bounce. Up to 1 the overshoot of the Back curve must be cut off at the target.
        if (scaling->Time01() <= 1) {
            EXPECT_LE(x, 1.0f);
            return;
        }
        mainPhase = false;
        low = std::min(low, x);
        high = std::max(high, x);
    });
    Run(scaling);
    // Half a second and a quarter of bouncing are 12 frames; the thirteenth ends the tween and one
    // is to spare.
    StepFrames(14);
    EXPECT_FALSE(mainPhase);
    EXPECT_NEAR(low, 0.9f, 1e-4f);
    EXPECT_NEAR(high, 1.1f, 1e-4f);
    EXPECT_EQ(transform.LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TransformTweens, AForceRisesSlowsAndFallsWithoutAnEndPlacing) {
    auto force = std::make_shared<ForceAnimation>();
    force->SetStartForce({0, 10});
    force->SetAcceleration({0, -20});
    force->SetAnimationTime(1);
    float highest = 0;
    force->SetOnAfterUpdateCallback([&] { highest = std::max(highest, transform.Position().y); });
    Run(force);
    StepFrames(17);
    // Starting at 10 and losing 20 per second, the rise peaks near 10 * 10 / (2 * 20) = 2.5, which
    // leaves room for the error of stepping.
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(transform.Position().y, highest);
    EXPECT_NEAR(force->Velocity().y, 10 - 20 * 18 * 0.0625f, 1e-4f) << "every update counts, the last frame's two";
}

TEST_F(TransformTweens, FaceTowardsTurnsAtItsSpeedAndNotBeyondTheTarget) {
    auto right = Engine::GameObject::Create("Right");
    right->GetTransform().SetPosition({5, 0, 0});
    auto face = std::make_shared<FaceTowardsAnimation>();
    face->SetTargetTransform(&right->GetTransform());
    face->SetRotationSpeed(160); // 10 degrees per frame
    face->SetAnimationTime(1);
    Run(face);
    StepFrames(1);
    EXPECT_NEAR(transform.EulerAngles().z, 350, 1e-3f) << "clockwise towards the right";
    // Thirteen frames would allow 130 degrees, but the turn needs only 90 and must stop there.
    StepFrames(12);
    ExpectNear(transform.Up(), {1, 0, 0});

    // Both objects now share one position. The two frames make 15 in all, still within the tween's
    // 16, so it is really updating.
    right->GetTransform().SetPosition(transform.Position()); // no direction: no turn
    StepFrames(2);
    ExpectNear(transform.Up(), {1, 0, 0});
}

} // namespace
