/*
 * Checks a value that moves towards a target by a fixed step, and the two ways of working out that
 * step. GenericStep first uses the type's operators and, if they fail, falls back on
 * ReflectionStep, which follows CompareTo. Odd lets a test make the two disagree or fail on
 * demand.
 */
#include "core/utility/SteppingValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Kestro::Skyrondel::Utility::SteppingValue;

namespace {

// A value whose comparison answers what the test asks, and whose arithmetic may fail.
struct Odd {
    int v = 0;
    // CompareTo returns this whatever the other operand is, so it may contradict the operators.
    int compareAnswer = 0;
    bool failArithmetic = false;
    int CompareTo(const Odd&) const { return compareAnswer; }
    bool operator<(const Odd& o) const { return v < o.v; }
    bool operator>(const Odd& o) const { return v > o.v; }
    Odd operator+(const Odd& o) const { return Checked(v + o.v); }
    Odd operator-(const Odd& o) const { return Checked(v - o.v); }
    // The left operand's flag decides whether the arithmetic throws.
    Odd Checked(int result) const {
        if (failArithmetic) throw Engine::InvalidOperationException("no arithmetic");
        return Odd{result, compareAnswer, failArithmetic};
    }
};

} // namespace

TEST(SteppingValueTest, StepsTowardsTheTargetAndSwingsAroundIt) {
    std::vector<int> set;
    SteppingValue<int> value(2, [&](int v) { set.push_back(v); });
    value.SetTargetValue(5);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        value.Step();
        seen.push_back(value.Value());
    }
    // The step is not shortened near the target: from 4 it goes to 6, past 5, then back to 4, and
    // so on. The value never settles unless it hits the target exactly.
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 6, 4, 6}));
    EXPECT_EQ(set, seen);
}

TEST(SteppingValueTest, ACustomStepFunctionIsUsed) {
    // Gives 1 + 10 * 1 = 11, where the built-in step would give 2.
    SteppingValue<int> value(1, [](int a, int b, int step) { return a + b * step; });
    value.SetValue(1);
    value.SetTargetValue(10);
    value.Step();
    EXPECT_EQ(value.Value(), 11);
}

TEST(SteppingValueTest, ReflectionStepFollowsTheComparisonAndRejectsOtherAnswers) {
    using Step = SteppingValue<Odd>;
    // A positive answer subtracts the step, a negative one adds it, and 0 keeps the value.
    EXPECT_EQ(Step::ReflectionStep(Odd{5, 1}, Odd{}, Odd{2}).v, 3);
    EXPECT_EQ(Step::ReflectionStep(Odd{5, -1}, Odd{}, Odd{2}).v, 7);
    EXPECT_EQ(Step::ReflectionStep(Odd{5, 0}, Odd{}, Odd{2}).v, 5);
    try {
        Step::ReflectionStep(Odd{5, 3}, Odd{}, Odd{2});
        FAIL() << "no error";
    } catch (const Engine::Exception& error) {
        EXPECT_STREQ(error.KindName(), "Exception");
        EXPECT_EQ(error.Message(), "");
    }
}

TEST(SteppingValueTest, GenericStepFallsBackAndGathersBothFailures) {
    using Step = SteppingValue<Odd>;
    // Equal by the operators, but the comparison says "greater": the plain step keeps the value.
    EXPECT_EQ(Step::GenericStep(Odd{4, 1}, Odd{4}, Odd{1}).v, 4);

    try {
        // 0 is below 5, so the operators try an addition, which throws. The fallback's answer -1
        // leads to an addition too, so both failures are gathered in order.
        Step::GenericStep(Odd{0, -1, true}, Odd{5}, Odd{1});
        FAIL() << "no error";
    } catch (const Engine::AggregateException& error) {
        ASSERT_EQ(error.InnerExceptions().size(), 2u);
        EXPECT_STREQ(error.InnerExceptions()[0]->KindName(), "InvalidOperationException");
        EXPECT_STREQ(error.InnerExceptions()[1]->KindName(), "InvalidOperationException");
        EXPECT_EQ(error.Message(), "One or more errors occurred. (no arithmetic) (no arithmetic)");
    }

    // A small integer type whose promoted sum no longer fits fails both ways.
    EXPECT_THROW(SteppingValue<std::uint8_t>::GenericStep(250, 255, 10), Engine::AggregateException);
    // 250 + 5 is exactly 255, the largest value that fits, while 250 + 10 = 260 does not.
    EXPECT_EQ(SteppingValue<std::uint8_t>::GenericStep(250, 255, 5), 255);
}
