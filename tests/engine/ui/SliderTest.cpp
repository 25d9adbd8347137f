/*
 * Checks how a slider clamps and rounds its value, and which of the calls that change it reach its
 * listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Slider, KeepsTheValueInRangeAndNotifiesOnlyThroughSetValue) {
    auto slider = Engine::GameObject::Create("Slider")->AddComponent<Engine::Slider>();
    std::vector<float> notified;
    slider->OnValueChanged().Add([&](float value) { notified.push_back(value); });
    slider->SetMaxValue(10);
    slider->SetValue(12);
    EXPECT_EQ(slider->Value(), 10);
    slider->SetValue(10); // unchanged: no notification
    slider->SetValueWithoutNotify(2.5f);
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->Value(), 2) << "halves to even";
    slider->SetMinValue(5);
    EXPECT_EQ(slider->Value(), 5);
    // Only the clamped 12 is heard: rounding to 2 and raising the minimum to 5 move the value
    // silently.
    EXPECT_EQ(notified, std::vector<float>{10});
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
}

} // namespace
