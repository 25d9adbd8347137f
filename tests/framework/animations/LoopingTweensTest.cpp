/*
 * Checks tweens that swing back and forth, both as plain calculations and as running routines. The
 * run time is turned into a phase, and the phase into an angle or a blend of colours, so the first
 * two tests set these inputs by hand and need no frames. The others step frames to show how a
 * looping run differs from a single one: it follows game time, keeps its place when started again,
 * and takes no notice of callbacks, pause or abort.
 */
#include "framework/animations/ColorFadeAnimation.h"
#include "framework/animations/RotationAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Kestro::Skyrondel::Extensions::BehaviourAnimationExtension;
using namespace Kestro::Skyrondel::Utility::Animations;
using Engine::Color;
using TestSupport::StepFrames;

// With sine set the wave also swings below zero; without it the phase stays between 0 and 1.
struct PhaseCase {
    bool sine;
    float animationTime;
    float runtime;
    float phase;
};

TEST(LoopingTweens, PhaseFollowsATriangleOrASineWave) {
    // Both waves repeat after twice the animation time. For a time of 1 the triangle climbs to 1
    // and returns, so 1.5 gives 2 - 1.5 = 0.5, while the sine peaks at 0.5, crosses zero at 1 and
    // reaches -1 at 1.5.
    const PhaseCase cases[] = {
        {false, 1, 0.25f, 0.25f}, {false, 1, 1, 1},   {false, 1, 1.5f, 0.5f}, {false, 1, 2, 0},
        {true, 1, 0.5f, 1},       {true, 1, 1, 0},    {true, 1, 1.5f, -1},
        {false, 0, 0.5f, 0},      {true, -1, 0.5f, 0}, // no wave without a duration
    };
    for (const PhaseCase& c : cases) {
        RotationAnimation tween;
        tween.SetAllowFullReverse(c.sine);
        tween.SetAnimationTime(c.animationTime);
        tween.SetRuntime(c.runtime);
        EXPECT_NEAR(tween.GetPhaseValue(0), c.phase, 1e-6f) << c.sine << " " << c.animationTime << " at " << c.runtime;
        // Storing the phase of the present run time leaves no difference to read a direction from.
        tween.SetPhase(tween.GetPhaseValue(0));
        EXPECT_EQ(tween.GetPathDerivative(), RotationAnimation::LoopPhase::Undefined) << "a smallest float is lost";
    }
}

TEST(LoopingTweens, AColourFadeBlendsNeighbouringColours) {
    ColorFadeAnimation fade;
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    // Three colours split the phase into two equal stretches with green at 0.5. A phase of 0.75 is
    // halfway through the second, hence half green and half blue; negative phases stay on the
    // first colour.
    fade.SetColors({red, green, blue});
    struct {
        float phase;
        Color expected;
    } cases[] = {{0.5f, green}, {0.75f, Color(0, 0.5f, 0.5f)}, {1, blue}, {-0.5f, red}, {0, red}};
    for (const auto& c : cases) EXPECT_EQ(fade.ColorAt(c.phase), c.expected) << c.phase;

    fade.SetColors({green});
    EXPECT_EQ(fade.ColorAt(0.3f), green) << "one colour shows that colour";
    // Setting an empty list is accepted; the error comes only when a colour is asked for.
    fade.SetColors({});
    EXPECT_THROW(fade.ColorAt(0.3f), Engine::IndexOutOfRangeException);
}

class LoopingRuns : public ::testing::Test {
protected:
    Engine::GameObject* object = Engine::GameObject::Create("Swaying");
    Engine::Behaviour* host = object->AddComponent<Engine::Behaviour>();
    Engine::Transform& transform = object->GetTransform();
};

TEST_F(LoopingRuns, ALoopingSwayResumesItsWaveAndFreezesWithGameTime) {
    auto sway = std::make_shared<RotationAnimation>();
    sway->SetRotationOffset({0, 0, 5});
    sway->SetAllowFullReverse(true);
    sway->SetLoop(true);
    sway->SetAnimationTime(1);
    // Each extreme starts at the opposite end, so the checks below pass only if the sway really
    // reached both sides.
    float low = 5, high = -5;
    sway->SetOnAfterUpdateCallback([] { FAIL() << "callbacks do not apply"; });
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, sway);
    // One full wave lasts 2 s or 32 frames, with its peaks at frames 8 and 24, so 40 frames are
    // sure to include both.
    for (int frame = 0; frame < 40; ++frame) {
        StepFrames(1);
        float z = transform.LocalEulerAngles().z;
        // Euler angles are read back between 0 and 360; a swing to -5 appears as 355 and has to be
        // folded back.
        float signedZ = z > 180 ? z - 360 : z;
        low = std::min(low, signedZ);
        high = std::max(high, signedZ);
    }
    EXPECT_NEAR(low, -5, 1e-3f);
    EXPECT_NEAR(high, 5, 1e-3f);

    host->StopRoutine(handle);
    const float stoppedAt = sway->Runtime();
    // The same object is started again, since the run time it resumes from is stored in the tween
    // and not in the stopped routine.
    BehaviourAnimationExtension::RunAnimation(*host, sway);
    StepFrames(1);
    EXPECT_FLOAT_EQ(sway->Runtime(), stoppedAt + 0.0625f) << "a rerun resumes the wave";

    Engine::Time::SetTimeScale(0);
    const float frozenPhase = sway->Phase();
    StepFrames(3);
    EXPECT_EQ(sway->Phase(), frozenPhase);
}

TEST_F(LoopingRuns, ALoopingTweenIgnoresPauseAndAbort) {
    auto sway = std::make_shared<RotationAnimation>();
    sway->SetRotationOffset({0, 0, 5});
    sway->SetLoop(true);
    sway->SetAnimationTime(1);
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, sway);
    sway->Pause();
    StepFrames(2);
    // Two frames are 2/16 of the one-second climb: 5 * 0.125 = 0.625 degrees. Two more double it,
    // so neither call cost a frame.
    EXPECT_NEAR(transform.LocalEulerAngles().z, 0.625f, 1e-3f) << "paused, it still turns";
    sway->Abort();
    StepFrames(2);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_NEAR(transform.LocalEulerAngles().z, 1.25f, 1e-3f) << "aborted, it still turns";
}

TEST_F(LoopingRuns, AOneWayRotationEndsOnTheFullOffset) {
    auto turn = std::make_shared<RotationAnimation>();
    turn->SetRotationOffset({0, 0, 90});
    turn->SetAnimationTime(0.25f);
    BehaviourAnimationExtension::RunAnimation(*host, turn);
    // Three of four frames give 90 * 3 / 4 = 67.5 degrees.
    StepFrames(3);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 67.5f, 1e-3f);
    StepFrames(1);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(LoopingRuns, AFadeWithoutColoursFailsAtItsFirstUpdate) {
    auto image = Engine::GameObject::Create("Image", Engine::GameObject::TransformKind::Rect)->AddComponent<Engine::Image>();
    auto fade = std::make_shared<ColorFadeAnimation>();
    fade->SetAnimationTime(1);
    // Created before the start, so that it catches whatever the run logs.
    TestSupport::LogCapture log;
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, fade, image);
    EXPECT_TRUE(handle.IsRunning());
    StepFrames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "outside the bounds"));
}

} // namespace
