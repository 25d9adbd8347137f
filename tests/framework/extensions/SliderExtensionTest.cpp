/*
 * Checks how a slider's value is rescaled to new bounds and moved over time. The fixture's slider
 * starts at 75 of 100 with a listener that collects each notification, so a test can tell silent
 * writes from announced ones; StepFrames moves the transitions on.
 */
#include "framework/extensions/SliderExtension.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TestSupport::StepFrames;

class SliderExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        slider->SetMaxValue(100);
        slider->SetValue(75);
        // Added after the starting values are set, so notified begins empty.
        slider->OnValueChanged().Add([this](float value) { notified.push_back(value); });
    }

    Engine::Slider* slider = Engine::GameObject::Create("Slider", Engine::GameObject::TransformKind::Rect)
                                 ->AddComponent<Engine::Slider>();
    std::vector<float> notified;
};

TEST_F(SliderExtensionTest, SetMinMaxKeepsTheRelativePlaceSilently) {
    // 75 of 0 to 100 is three quarters, and three quarters of 0 to 10 is 7.5.
    EXPECT_EQ(SliderExtension::SetMinMax(*slider, 0, 10), 7.5f);
    EXPECT_EQ(slider->Value(), 7.5f);

    SliderExtension::SetMinMax(*slider, 0, 100);
    slider->SetWholeNumbers(true);
    // The bounds round to even as well: 0.5 becomes 0 and 10.5 becomes 10, and then 7.5 becomes 8.
    EXPECT_EQ(SliderExtension::SetMinMax(*slider, 0.5f, 10.5f), 8.0f) << "7.5 to even";
    EXPECT_EQ(slider->MinValue(), 0.0f);
    EXPECT_EQ(slider->MaxValue(), 10.0f);
    EXPECT_TRUE(notified.empty());
}

TEST_F(SliderExtensionTest, TransitionMovesAtTheEndOfEachFrameInGameTime) {
    SliderExtension::TransitionValue(*slider, 25, 0.125f);
    EXPECT_EQ(slider->Value(), 75);
    StepFrames(1);
    // One frame is half of the 0.125 seconds, so half of the 50 units are covered.
    EXPECT_EQ(slider->Value(), 50);
    Engine::Time::SetTimeScale(0);
    StepFrames(1);
    EXPECT_EQ(slider->Value(), 50) << "game time stands still";
    Engine::Time::SetTimeScale(1);
    StepFrames(1);
    EXPECT_EQ(slider->Value(), 25);
    EXPECT_TRUE(notified.empty()) << "a plain slider is set silently";
}

TEST_F(SliderExtensionTest, ZeroTimeReachesTheTargetAtTheEndOfTheFrameEvenWithoutTime) {
    Engine::Time::SetTimeScale(0);
    auto handle = SliderExtension::TransitionValue(*slider, 10, 0);
    StepFrames(1);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SliderExtensionTest, WholeNumberSlidersNotifyAndTwoTransitionsBothWrite) {
    slider->SetWholeNumbers(true);
    SliderExtension::TransitionValueRelative(*slider, 1.5f, 0.25f); // to the maximum
    SliderExtension::TransitionValue(*slider, 0, 0.25f);
    StepFrames(4);
    // 0.25 seconds take four frames, and two transitions write in each of them.
    EXPECT_EQ(notified.size(), 8u) << "each transition's whole value reaches the listeners";
    EXPECT_EQ(notified[0], 81) << "75 + 25 / 4 = 81.25 rounds to 81";
    EXPECT_EQ(slider->Value(), 0) << "the later transition writes last";
    for (float value : notified) EXPECT_EQ(value, static_cast<float>(static_cast<int>(value)));
}

} // namespace
