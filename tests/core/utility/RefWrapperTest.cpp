/*
 * Checks that a wrapper reports each write to its listeners without comparing old and new values,
 * and that reading through a null pointer gives a default value.
 */
#include "core/utility/RefWrapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Kestro::Skyrondel::Utility::RefWrapper;

namespace {
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
} // namespace

TEST(RefWrapperTest, EveryWriteIsReportedAlsoWhenTheValueIsTheSame) {
    RefWrapper<int> wrapper = 3;
    std::vector<int> reported;
    // Added after construction, so the initial 3 is not reported.
    wrapper.OnValueChanged.Add([&](int value) { reported.push_back(value); });
    wrapper.SetValue(4);
    wrapper.SetValue(4);
    EXPECT_EQ(reported, (std::vector<int>{4, 4}));
    EXPECT_EQ(static_cast<int>(wrapper), 4);
}

TEST(RefWrapperTest, AnAbsentWrapperReadsAsTheDefaultValue) {
    Color32 color = RefWrapper<Color32>::ValueOf(nullptr);
    EXPECT_EQ(color.r + color.g + color.b + color.a, 0);

    RefWrapper<Color32> wrapper(Color32{1, 2, 3, 4});
    EXPECT_EQ(RefWrapper<Color32>::ValueOf(&wrapper).a, 4);
}
