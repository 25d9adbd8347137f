/*
 * Tests float and integer ranges given by two limits, and helpers for the engine's own integer
 * range, which is given by a start and a length. Keeping these two forms apart matters when
 * reading the numbers here. The integer cases also make sure that sums and lengths too large for
 * an int become overflow errors instead of wrapping.
 */
#include "core/math/Range.h"
#include "core/math/RangeInt.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

using Kestro::Skyrondel::Utility::Math::Range;
using Kestro::Skyrondel::Utility::Math::RangeInt;
using Kestro::Skyrondel::Utility::Math::RangeIntExtension;

TEST(Range, LimitsCountOnlyWhenAskedFor) {
    struct Case { float value; bool includeLimits, expected; };
    const Range range(1, 3);
    for (Case c : {Case{3, true, true}, Case{3, false, false}, Case{1, false, false}, Case{2, false, true}, Case{0.5f, true, false}}) {
        EXPECT_EQ(range.Contains(c.value, c.includeLimits), c.expected) << c.value << c.includeLimits;
        // Both sides get the value cut to an int, so 0.5 is tested as 0 and the two classes are
        // asked the same question.
        EXPECT_EQ(RangeInt(1, 3).Contains(int(c.value), c.includeLimits), range.Contains(int(c.value), c.includeLimits));
    }
}

TEST(Range, InverseLerpClampsAndAnEmptyRangeGivesZero) {
    // The width is 0 here, so the usual division must be avoided; 0 is returned even though 5 lies
    // above the range.
    EXPECT_EQ(Range(2, 2).InverseLerp(5), 0);
    EXPECT_EQ(Range(0, 4).InverseLerp(1), 0.25f);
    EXPECT_EQ(Range(0, 4).InverseLerp(9), 1);
    EXPECT_EQ(Range(0, 4).InverseLerp(-9), 0);
    EXPECT_EQ(Range(1.5f, 3).ToString(), "(1.5-3)");
    EXPECT_EQ(Range(1, 3).Length(), 2);
}

TEST(Range, RandomDrawsStayInsideAndReachTheEndOnlyWhenIncluded) {
    // A fixed seed makes the draws repeatable, so whether 400 of them reach each value does not
    // change from run to run.
    Engine::Random::Seed(7);
    std::set<int> without, with;
    for (int i = 0; i < 400; ++i) {
        without.insert(RangeInt(0, 3).GetRandom(false));
        with.insert(RangeInt(0, 3).GetRandom(true));
        const float f = Range(-1, 1).GetRandom();
        EXPECT_TRUE(f >= -1 && f <= 1);
    }
    EXPECT_EQ(without, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(with, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(RangeInt(4, 4).GetRandom(false), 4);
    // With the limits crossed the draw still works, from the smaller limit 2 up to but not
    // including 5.
    const int crossed = RangeInt(5, 2).GetRandom(false);
    EXPECT_TRUE(crossed >= 2 && crossed < 5);
}

TEST(RangeInt, ResultsBeyondThirtyTwoBitsAreOverflowErrors) {
    // Including the end needs an exclusive bound of INT_MAX + 1, which no int can hold.
    EXPECT_THROW(RangeInt(0, INT_MAX).GetRandom(true), Engine::OverflowException);
    EXPECT_THROW(RangeInt(INT_MIN, INT_MAX).Length(), Engine::OverflowException);
    EXPECT_THROW(static_cast<Engine::RangeInt>(RangeInt(-2, INT_MAX)), Engine::OverflowException);
    // The conversion turns the end into a length: 2 to 7 becomes start 2 and length 5.
    EXPECT_EQ(static_cast<Engine::RangeInt>(RangeInt(2, 7)), Engine::RangeInt(2, 5));
    EXPECT_EQ(static_cast<Range>(RangeInt(2, 7)), Range(2, 7));
}

TEST(RangeIntExtension, MeanTruncatesTowardsZeroAndBothEndsCount) {
    EXPECT_EQ(RangeIntExtension::GetMean({2, 3}), 3);   // (2 + 5) / 2
    EXPECT_EQ(RangeIntExtension::GetMean({-5, 2}), -4); // (-5 + -3) / 2
    EXPECT_EQ(RangeIntExtension::GetMean({-4, 1}), -3); // -7 / 2 truncated
    // Start plus end is twice INT_MAX, so the sum must be formed in 64 bits even though the mean
    // fits an int.
    EXPECT_EQ(RangeIntExtension::GetMean({INT_MAX, 0}), INT_MAX);
    EXPECT_THROW(RangeIntExtension::GetMean({INT_MAX, INT_MAX}), Engine::OverflowException);
    EXPECT_TRUE(RangeIntExtension::Contains({2, 3}, 5));
    EXPECT_TRUE(RangeIntExtension::Contains({2, 3}, 2));
    EXPECT_FALSE(RangeIntExtension::Contains({2, 3}, 6));
    // The end lies one past INT_MAX; if it wrapped to a negative number, this value would be found
    // outside.
    EXPECT_TRUE(RangeIntExtension::Contains({INT_MAX, 1}, INT_MAX));
}

} // namespace
