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
    for (float t : sequence) {
        EXPECT_EQ(t, 0.0f);
        if (++steps == 3) break;
    }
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
