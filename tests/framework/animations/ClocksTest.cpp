// Which clock each timed piece follows, pinned at a time scale of 0: real time keeps
// running, game time stands still.
#include "framework/animations/FaceTowardsAnimation.h"
#include "framework/animations/ForceAnimation.h"
#include "framework/animations/GlobalScaleLock.h"
#include "framework/basics/Rotator.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/modularanimations/TimeProviders.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kestro::Skyrondel::Extensions::BehaviourAnimationExtension;
using namespace Kestro::Skyrondel::Utility::Animations;
using Engine::Vector3;
using TestSupport::StepFrames;

// All three tweens get ten seconds, so none can end within the four frames stepped here; whatever
// moved would have been moved by an ordinary update, not by an end placing.
TEST(Clocks, TweenClocksRunOnRealTimeWhileTheirMovesFollowGameTime) {
    auto parent = Engine::GameObject::Create("Parent");
    auto object = Engine::GameObject::Create("Timed");
    // The scale lock needs this parent, as it fails at its first update on an object without one.
    object->SetParent(parent);
    auto target = Engine::GameObject::Create("Right");
    // Standing to the right, the target leaves the facing tween a quarter turn to make, so an
    // unchanged up vector means stopped time and not a lack of work.
    target->GetTransform().SetPosition({5, 0, 0});
    auto host = parent->AddComponent<Engine::Behaviour>();
    auto rotator = target->AddComponent<Kestro::Skyrondel::Utility::Basics::Rotator>();
    rotator->rotation = {0, 0, 90};
    Kestro::Skyrondel::Utility::ModularAnimations::TimeProviders::RunTimeProvider runTime;

    auto force = std::make_shared<ForceAnimation>();
    force->SetStartForce({0, 10});
    force->SetAnimationTime(10);
    auto face = std::make_shared<FaceTowardsAnimation>();
    face->SetTargetTransform(&target->GetTransform());
    face->SetRotationSpeed(90);
    face->SetAnimationTime(10);
    auto lock = std::make_shared<GlobalScaleLock>(10.0f);
    // Set before the tweens start, so that even their first step sees game time at rest.
    Engine::Time::SetTimeScale(0);
    BehaviourAnimationExtension::RunAnimation(*host, force, object);
    BehaviourAnimationExtension::RunAnimation(*host, face, object);
    BehaviourAnimationExtension::RunAnimation(*host, lock, object);
    // Four frames of 1/16 s make the 0.25 expected of each tween.
    StepFrames(4);

    for (const AnimationData* tween : {static_cast<AnimationData*>(force.get()), static_cast<AnimationData*>(face.get()),
                                       static_cast<AnimationData*>(lock.get())})
        EXPECT_EQ(tween->Runtime(), 0.25f);
    EXPECT_EQ(object->GetTransform().Position(), Vector3(0, 0, 0)) << "a force moves by game time";
    EXPECT_EQ(object->GetTransform().Up(), Vector3(0, 1, 0)) << "facing turns by game time";
    EXPECT_EQ(target->GetTransform().EulerAngles().z, 0) << "a rotator turns by game time";
    EXPECT_EQ(runTime.GetTime(), 0) << "run time sums game time";
    // With the scale back at 1 a single frame adds 1/16, which shows that the provider was
    // counting and the zero above came from the time scale.
    Engine::Time::SetTimeScale(1);
    StepFrames(1);
    EXPECT_EQ(runTime.GetTime(), 0.0625f);
}

} // namespace
