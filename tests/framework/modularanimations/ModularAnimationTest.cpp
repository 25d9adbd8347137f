/*
 * Runs animations frame by frame and checks phases, positions and run state. An animation is put
 * together from a time provider, a phase provider and an animator; Animate returns a routine that
 * a host behaviour steps, while the animator changes the transform. The phase providers and
 * RotationAnimator are also called directly, without a routine. The expected positions rest on
 * StepFrames advancing time by 0.0625 seconds a frame, a value that floats add up without
 * rounding.
 */
#include "framework/modularanimations/AnimationBase.h"
#include "framework/modularanimations/Animators.h"
#include "framework/modularanimations/PhaseProviders.h"
#include "framework/modularanimations/TimeProviders.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Kestro::Skyrondel::Utility::ModularAnimations;
using namespace Kestro::Skyrondel::Utility::ModularAnimations::PhaseProviders;
using namespace Kestro::Skyrondel::Utility::ModularAnimations::TimeProviders;
using Engine::Vector3;
using TestSupport::StepFrames;
using Animation = AnimationBase<Engine::Transform>;

// Easing in quadratically over 2 seconds gives (1/2) squared = 0.25 at time 1, and the 1-second
// sine peaks after a quarter of its period. A run time of zero or less has no usable ratio: the
// linear and eased providers then answer the finished phase 1, ping-pong answers 0.
TEST(PhaseProviders, PhasesAtTimes) {
    PingPongPhaseProvider pingPong(2);
    SinPhaseProvider sine(1);
    LinearPhaseProvider linear(2), noLinearTime(0);
    EasingPhaseProvider eased(Easing::In, EasingTypes::Quadratic, 2), noEasedTime(Easing::Out, EasingTypes::Sine, -1);
    PingPongPhaseProvider noPingPong(0);
    // The rows hold references, so the providers have to be declared above the table and outlive
    // it.
    const struct {
        Interfaces::IPhaseProvider& provider;
        float time, phase;
    } cases[] = {
        {pingPong, 0, 0}, {pingPong, 1, 0.5f}, {pingPong, 2, 1}, {pingPong, 3, 0.5f},
        {sine, 0, 0},     {sine, 0.25f, 1},    {linear, 1, 0.5f}, {eased, 1, 0.25f},
        {noLinearTime, 5, 1}, {noEasedTime, 5, 1}, {noPingPong, 5, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.provider.GetPhase(c.time), c.phase, 1e-6f) << c.time;
}

TEST(PhaseProviders, BadEasingOrAxisFailsAtConstruction) {
    // FAIL returns from this lambda alone, so a constructor that does not throw is recorded and
    // the next case still runs. ParamName is compared because the exception type would not show
    // which argument was refused.
    const auto expectNamed = [](auto make, const char* name) {
        try {
            make();
            FAIL() << name;
        } catch (const Engine::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), name);
        }
    };
    expectNamed([] { EasingPhaseProvider(static_cast<Easing>(5), EasingTypes::Linear, 1); }, "easing");
    expectNamed([] { RotationAnimator(90, static_cast<Axis>(3)); }, "axis");
}

class Modular : public ::testing::Test {
protected:
    // Members are initialised in the order written. host and transform are obtained through
    // object, so object has to stay first.
    Engine::GameObject* object = Engine::GameObject::Create("Animated");
    Engine::Behaviour* host = object->AddComponent<Engine::Behaviour>();
    Engine::Transform& transform = object->GetTransform();

    std::shared_ptr<Animation> MoveOverLevelTime(float runTime) {
        return std::make_shared<Animation>(std::make_shared<LevelTimeProvider>(),
                                           std::make_shared<LinearPhaseProvider>(runTime),
                                           std::make_shared<MoveAnimator>(Vector3(1, 0, 0), false));
    }
};

TEST_F(Modular, ATimedRunEvaluatesFromItsFirstStepAndEndsWithoutEvaluating) {
    auto animation = MoveOverLevelTime(1000);
    // Before a run there is no start to measure from, so the question itself is refused.
    EXPECT_THROW((void)animation->PassedTime(), Engine::InvalidOperationException);
    int evaluations = 0;
    auto counter = std::make_shared<Animation>(std::make_shared<RunTimeProvider>(),
                                               std::make_shared<LinearPhaseProvider>(1),
                                               std::make_shared<MoveAnimator>(Vector3(1, 0, 0), false));
    // The continuation test is asked before each evaluation: once during StartRoutine, then at
    // 0.0625, 0.125, 0.1875 and 0.25 seconds. The last answer is false, since 0.25 < 0.25 fails,
    // and the run ends with the position left at phase 0.1875.
    auto handle = host->StartRoutine(counter->Animate(transform, [&] {
        ++evaluations;
        return counter->PassedTime() < 0.25f;
    }));
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(counter->IsRunning());
    // The refusal comes from the call itself, before a routine is handed to the host.
    EXPECT_THROW(counter->Animate(transform, 1), Engine::InvalidOperationException);
    StepFrames(4);
    EXPECT_FALSE(handle.IsRunning()) << "a quarter second has passed at the fourth end of frame";
    EXPECT_FALSE(counter->IsRunning());
    EXPECT_NEAR(transform.Position().x, 0.1875f, 1e-6f) << "the last phase evaluated is three frames in";
}

TEST_F(Modular, ARoutineDroppedByItsHostLetsTheAnimationStartAgain) {
    auto animation = MoveOverLevelTime(1);
    auto handle = host->StartRoutine(animation->Animate(transform, 5));
    ASSERT_TRUE(animation->IsRunning());
    // A routine stopped from outside does not reach its own end, so the running flag has to be
    // cleared when the routine is dropped. Otherwise the next Animate would be refused as already
    // running.
    host->StopRoutine(handle);
    EXPECT_FALSE(animation->IsRunning());
    EXPECT_NO_THROW(host->StartRoutine(animation->Animate(transform, 5)));
    EXPECT_THROW(animation->Animate(transform), Engine::Exception) << "no continuation provider";
}

// A time provider that counts its disposals.
class DisposableTime : public TimeProviders::LevelTimeProvider, public Interfaces::IDisposable {
public:
    void Dispose() override { ++disposals; }
    int disposals = 0;
};

TEST_F(Modular, DisposeEndsARunningRoutineAtItsNextStepAndRefusesLaterStarts) {
    auto time = std::make_shared<DisposableTime>();
    auto animation = std::make_shared<Animation>(time, std::make_shared<LinearPhaseProvider>(1),
                                                 std::make_shared<MoveAnimator>(Vector3(1, 0, 0), false));
    auto handle = host->StartRoutine(animation->Animate(transform, 5));
    animation->Dispose();
    // The second call must not reach the time provider again, hence one disposal and not two.
    animation->Dispose();
    EXPECT_EQ(time->disposals, 1);
    // The routine notices the disposal when it is next stepped, so frames have to pass before its
    // handle reports the end.
    StepFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(animation->IsRunning());
    EXPECT_TRUE(animation->IsAbsoluteAnimation());
    // Caught by hand because the message matters: a second start during a run throws the same
    // exception type.
    try {
        animation->Animate(transform, 5);
        ADD_FAILURE() << "a disposed animation started";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Animation was disposed");
    }
}

TEST_F(Modular, TheRoutineNotMatchingTheAnimatorIsRefused) {
    auto move = MoveOverLevelTime(1);
    auto force = std::make_shared<Animation>(std::make_shared<LevelTimeProvider>(), std::make_shared<LinearPhaseProvider>(1),
                                             std::make_shared<ForceAnimator>(Vector3(0, 2, 0)));
    const auto always = [] { return true; };
    // MoveAnimator belongs to the absolute routine, ForceAnimator to the continuous one. A wrong
    // pairing throws in the call and leaves the animation idle, so the matching routine can start
    // right after.
    EXPECT_THROW(move->AnimateContinuous(transform, always), Engine::InvalidOperationException);
    EXPECT_THROW(force->AnimateAbsolute(transform, always), Engine::InvalidOperationException);
    host->StartRoutine(move->AnimateAbsolute(transform, always));
    host->StartRoutine(force->AnimateContinuous(transform, always));
    EXPECT_TRUE(move->IsRunning());
    EXPECT_TRUE(force->IsRunning());
}

TEST_F(Modular, AContinuousRunOnLevelTimeFirstGetsTheWholeLevelTime) {
    StepFrames(8);
    const float levelTime = Engine::Time::TimeSinceLevelLoad();
    auto force = std::make_shared<Animation>(std::make_shared<LevelTimeProvider>(), std::make_shared<LinearPhaseProvider>(1),
                                             std::make_shared<ForceAnimator>(Vector3(0, 2, 0)));
    // The continuous routine applies the change in phase since the last step, and the first change
    // is counted from zero. With a level time of 0.5 the force of 2 would move y by 1 at once; the
    // next frame adds 2 * 0.0625 = 0.125.
    host->StartRoutine(force->Animate(transform, 1));
    EXPECT_FALSE(force->IsAbsoluteAnimation());
    EXPECT_NEAR(transform.Position().y, 2 * levelTime, 1e-5f);
    StepFrames(1);
    EXPECT_NEAR(transform.Position().y, 2 * (levelTime + 0.0625f), 1e-5f);
}

TEST_F(Modular, RotationAboutXOrNoAxis) {
    RotationAnimator aboutX(90, Axis::X);
    aboutX.SetTarget(transform);
    aboutX.Evaluate(1);
    EXPECT_NEAR(transform.LocalEulerAngles().x, 90, 1e-3f);
    // A quarter turn about X carries the Y unit vector onto Z, which also fixes the direction of
    // the turn.
    EXPECT_NEAR((transform.LocalRotation() * Vector3(0, 1, 0)).z, 1, 1e-5f);

    RotationAnimator none(90, Axis::None);
    none.SetTarget(transform);
    // The rotation left by the first animator is the reference: w and x are both about 0.7071, the
    // cosine and sine of 45 degrees. An animator that reset the rotation would show up as w = 1
    // and x = 0.
    const Engine::Quaternion before = transform.LocalRotation();
    none.Evaluate(0.5f);
    EXPECT_NEAR(transform.LocalRotation().w, before.w, 1e-6f);
    EXPECT_NEAR(transform.LocalRotation().x, before.x, 1e-6f);
}

} // namespace
