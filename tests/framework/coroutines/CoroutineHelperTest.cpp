/*
 * Walks the sequences of CoroutineHelper by hand: take a value, step one frame, take the next.
 * Real frames are 0.1 s long, and the time scale turns them into the wanted game time, for example
 * 2.5 * 0.1 s = 0.25 s. A frame is stepped before each walk so that the first value already sees
 * the new scale.
 */
#include "framework/coroutines/CoroutineHelper.h"

#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TestSupport::StepFrames;

// Walks the sequence the way routines do: one value per frame of `delta` game seconds.
std::vector<float> WalkFrames(float time, float delta) {
    Engine::Time::SetTimeScale(delta / 0.1f); // frames are capped at 0.1 s
    std::vector<float> values;
    StepFrames(1, 0.1f);
    for (float t : CoroutineHelper::ForTime01(time)) {
        values.push_back(t);
        // Gives up at 21 values, so a sequence that does not end fails the caller's check instead
        // of hanging the run.
        if (values.size() > 20) break;
        StepFrames(1, 0.1f);
    }
    return values;
}

TEST(CoroutineHelper, ForTime01YieldsNormalisedGameTimeEndingOnOne) {
    const std::vector<float> quarters = WalkFrames(1, 0.25f);
    ASSERT_EQ(quarters.size(), 4u);
    EXPECT_FLOAT_EQ(quarters[0], 0.25f);
    EXPECT_FLOAT_EQ(quarters[3], 1.0f);

    const std::vector<float> thirds = WalkFrames(1, 0.3f);
    ASSERT_EQ(thirds.size(), 4u);
    EXPECT_FLOAT_EQ(thirds[2], 0.9f);
    EXPECT_FLOAT_EQ(thirds[3], 1.0f); // 1.2 s clamped

    EXPECT_TRUE(WalkFrames(0, 0.25f).empty());
    EXPECT_TRUE(WalkFrames(-1, 0.25f).empty());
}

TEST(CoroutineHelper, ForTime01StandsStillWhileTimeIsStoppedAndCanBeWalkedAgain) {
    auto sequence = CoroutineHelper::ForTime01(1);
    Engine::Time::SetTimeScale(0);
    StepFrames(1);
    int steps = 0;
    // Time is stopped and no frame is stepped in this loop, so the values stay at 0 and only the
    // break ends it.
    for (float t : sequence) {
        EXPECT_EQ(t, 0.0f);
        if (++steps == 3) break;
    }
    // 20 * 0.1 s is 2 game seconds, past the length of 1, so a walk that starts afresh yields 1
    // once and ends.
    Engine::Time::SetTimeScale(20);
    StepFrames(1, 0.1f);
    int fresh = 0;
    for (float t : sequence) {
        ++fresh;
        EXPECT_EQ(t, 1.0f);
    }
    EXPECT_EQ(fresh, 1);
}

} // namespace

namespace {

// Walks any sequence one value per frame of 0.25 game seconds.
template <class Sequence>
auto Walk(const Sequence& sequence) {
    Engine::Time::SetTimeScale(2.5f);
    std::vector<std::decay_t<decltype(*sequence.begin())>> values;
    TestSupport::StepFrames(1, 0.1f);
    for (const auto& value : sequence) {
        values.push_back(value);
        if (values.size() > 20) break;
        TestSupport::StepFrames(1, 0.1f);
    }
    return values;
}

TEST(CoroutineHelper, TimeCurvesAndInterpolations) {
    EXPECT_EQ(Walk(CoroutineHelper::ForTime(1)), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    // Index 1 is half way through the second. The numbers fit a second argument counting half
    // waves and a third giving the height: sin(pi * 0.5) * 2 = 2, sin(pi) * 2 = 0 and cos(2 * pi)
    // * 1 = 1.
    auto sine = Walk(CoroutineHelper::SinCurve(1, 1, 2));
    EXPECT_NEAR(sine[1], 2, 1e-6f);
    EXPECT_NEAR(sine.back(), 0, 1e-6f);
    EXPECT_NEAR(Walk(CoroutineHelper::CosCurve(1, 2, 1)).back(), 1, 1e-6f);

    std::function<float(float, float, float)> lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    EXPECT_EQ(Walk(CoroutineHelper::Lerp(1, 10.0f, 20.0f, lerp)), (std::vector<float>{12.5f, 15, 17.5f, 20}));
    // Half way, the quadratic ease-in turns 0.5 into 0.5 * 0.5 = 0.25.
    EXPECT_EQ(Walk(CoroutineHelper::Lerp(1, 0.0f, 1.0f, lerp, Easing::In, EasingTypes::Quadratic))[1], 0.25f);
}

TEST(CoroutineHelper, MoveTowardsEndsOnTheEndOrWhenAStepChangesNothing) {
    std::function<float(float, float, float)> step = [](float value, float end, float change) {
        return value + std::min(change, end - value);
    };
    EXPECT_TRUE(Walk(CoroutineHelper::MoveTowards(3.0f, 3.0f, 1.0f, step)).empty());
    // The change of 1 is applied whole in each frame, not scaled by the 0.25 s, and the step
    // function cuts the last one to 0.5.
    EXPECT_EQ(Walk(CoroutineHelper::MoveTowards(0.0f, 2.5f, 1.0f, step)), (std::vector<float>{1, 2, 2.5f}));
    EXPECT_EQ(Walk(CoroutineHelper::MoveTowards(0.0f, 2.5f, 0.0f, step)), (std::vector<float>{0}));
    // Floats near 1e8 lie 8 apart, so adding 1 gives the same value back; ending on an unchanged
    // value keeps this walk from running on.
    EXPECT_EQ(Walk(CoroutineHelper::MoveTowards(1e8f, 2e8f, 1.0f, step)).size(), 1u) << "below float precision";
}

TEST(CoroutineHelper, RunGroupHandsOutOneArray) {
    std::vector<std::function<int(float)>> group{[](float t) { return static_cast<int>(t * 4); },
                                                 [](float t) { return static_cast<int>(t * 8); }};
    std::vector<std::shared_ptr<std::vector<int>>> arrays;
    std::vector<std::vector<int>> copies;
    Engine::Time::SetTimeScale(2.5f);
    TestSupport::StepFrames(1, 0.1f);
    // The one array is refilled at each step, so its contents are copied before the next. Half a
    // second gives t = 0.5 and then 1, hence 0.5 * 4 = 2 and 0.5 * 8 = 4, then 4 and 8.
    for (const auto& values : CoroutineHelper::RunGroup(0.5f, group)) {
        arrays.push_back(values);
        copies.push_back(*values);
        TestSupport::StepFrames(1, 0.1f);
    }
    ASSERT_EQ(arrays.size(), 2u);
    EXPECT_EQ(arrays[0], arrays[1]) << "the same array object every step";
    EXPECT_EQ(copies[0], (std::vector<int>{2, 4}));
    EXPECT_EQ(copies[1], (std::vector<int>{4, 8}));
}

} // namespace
