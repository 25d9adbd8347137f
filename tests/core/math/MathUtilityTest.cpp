/*
 * Pins the integer and float helpers: bouncing and repeating counters, divisor searches, stepping
 * towards a target, rounding to steps and bit counts. Much of it concerns the edges, where plain
 * C++ arithmetic would overflow or divide by zero and the helpers must throw or return a defined
 * value. Divisors come as a lazy sequence, which Walk turns into a vector so that order and
 * content can be compared.
 */
#include "core/math/MathUtility.h"

#include "core/kestro/extensions/FloatExtension.h"
#include "core/kestro/extensions/IntExtension.h"
#include "core/extensions/FloatExtension.h"
#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Kestro::Skyrondel::Utility::Math::MathUtility;

// Takes the sequence by reference, so two calls on the same object show whether a second iteration
// starts from the beginning.
std::vector<int> Walk(const Kestro::Skyrondel::Utility::Extensions::LazySequence<int>& sequence) {
    std::vector<int> items;
    for (int item : sequence) items.push_back(item);
    return items;
}

TEST(MathUtility, PingPongIntCountsUpAndDownWithATruncatingRemainder) {
    std::vector<int> lengthThree;
    // One full period is 2 * 3 = 6 steps, so t = 6 is back at 0.
    for (int t = 0; t <= 6; ++t) lengthThree.push_back(MathUtility::PingPongInt(t, 3));
    EXPECT_EQ(lengthThree, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
    // -1 % 6 stays -1 in C++ and falls on the rising side, so negative times give negative
    // results.
    EXPECT_EQ(MathUtility::PingPongInt(-1, 3), -1);
    EXPECT_EQ(MathUtility::PingPongInt(5, 2), 1);
    EXPECT_EQ(MathUtility::PingPongInt(INT_MAX, INT_MAX), INT_MAX); // 2 * length needs 64 bits
    EXPECT_THROW(MathUtility::PingPongInt(1, 0), Engine::DivideByZeroException);
}

TEST(MathUtility, RepeatIntKeepsTheSignOfTheDividend) {
    EXPECT_EQ(MathUtility::RepeatInt(-1, 4), -1);
    EXPECT_EQ(MathUtility::RepeatInt(9, 4), 1);
    // INT_MIN % -1 is undefined in C++ although the mathematical remainder is 0, so the helper
    // cannot pass this pair straight to the operator.
    EXPECT_EQ(MathUtility::RepeatInt(INT_MIN, -1), 0);
    EXPECT_THROW(MathUtility::RepeatInt(3, 0), Engine::DivideByZeroException);
}

TEST(MathUtility, NextDivisorPrefersTheNearerAndOnATieTheSmaller) {
    struct Case { int value, divisor, expected; };
    // For 12 and 5 the neighbours 4 and 6 are equally far, so 4 wins. For 30 and 20, 15 is 5 away
    // and 30 is 10 away, so 15 wins.
    for (Case c : {Case{12, 5, 4}, Case{30, 20, 15}, Case{45, 20, 15}, Case{7, 2, 1}}) {
        EXPECT_EQ(MathUtility::GetNextDivisor(c.value, c.divisor), c.expected) << c.value << " by " << c.divisor;
    }
    // Both searches are strict: 6 divides 12 itself but is skipped in either direction.
    EXPECT_EQ(MathUtility::GetNextSmallestDivisor(12, 6), 4);
    EXPECT_EQ(MathUtility::GetNextBiggerDivisor(12, 6), 12);
}

TEST(MathUtility, EmptyDivisorSearchesFailWithTheirOwnMessage) {
    // The unary plus turns each captureless lambda into a plain function pointer, giving the
    // braced list a single element type. Asking from 7 upwards finds nothing, and the two-sided
    // search then throws even though 1 lies below.
    for (auto search : {+[] { MathUtility::GetNextSmallestDivisor(7, 1); }, +[] { MathUtility::GetNextBiggerDivisor(7, 7); },
                        +[] { MathUtility::GetNextDivisor(7, 7); }}) {
        try {
            search();
            ADD_FAILURE() << "no error";
        } catch (const Engine::Exception& error) {
            // The handler would also accept derived exceptions, so the kind name is compared to
            // make sure it is the base one.
            EXPECT_STREQ(error.KindName(), "Exception");
            EXPECT_EQ(error.Message(), "REEEEEEEEEEEEEEEEEEEEEEEEE");
        }
    }
}

TEST(MathUtility, DivisorsAreWalkedLazilyAndEachWalkStartsAgain) {
    auto divisors = MathUtility::GetDivisors(12);
    EXPECT_EQ(Walk(divisors), (std::vector<int>{1, 2, 3, 4, 6, 12}));
    EXPECT_EQ(Walk(divisors), (std::vector<int>{1, 2, 3, 4, 6, 12}));
    auto ranged = MathUtility::GetDivisors(12, 3, 6);
    EXPECT_EQ(Walk(ranged), (std::vector<int>{3, 4, 6}));
    // The walk up to INT_MAX must end rather than wrap around.
    auto top = MathUtility::GetDivisors(INT_MAX, INT_MAX - 1, INT_MAX);
    EXPECT_EQ(Walk(top), (std::vector<int>{INT_MAX}));
    auto fromZero = MathUtility::GetDivisors(12, 0, 2);
    // Creating the sequence with a start of 0 succeeds; the division happens, and fails, only when
    // it is walked.
    EXPECT_THROW(Walk(fromZero), Engine::DivideByZeroException);
}

TEST(MathUtility, MoveTowardsLandsOnTheTargetOrMovesExactlyOneStep) {
    struct Case { float value, target, step, expected; };
    // 9 towards 10 with step 3 stops at 10 instead of overshooting, while 10 towards 0 with step 4
    // moves down to 6.
    for (Case c : {Case{0, 10, 3, 3}, Case{9, 10, 3, 10}, Case{5, 5, 0, 5}, Case{10, 0, 4, 6}, Case{0, 3, 3, 3}}) {
        EXPECT_EQ(MathUtility::MoveTowards(c.value, c.target, c.step), c.expected);
        // The cases hold whole numbers, so the casts lose nothing and the int overload must give
        // the same results.
        EXPECT_EQ(MathUtility::MoveTowards(int(c.value), int(c.target), int(c.step)), int(c.expected));
    }
    EXPECT_THROW(MathUtility::MoveTowards(INT_MIN, INT_MIN, -1), Engine::OverflowException);
}

TEST(NumberExtensions, StrictBetweenRoundingToStepsAndBitCounts) {
    using Strict = Kestro::Skyrondel::Extensions::FloatExtension;
    // The limits themselves count as outside, so 1 is not between 1 and 2.
    EXPECT_TRUE(Strict::Outside(1, 1, 2));
    EXPECT_FALSE(Strict::Between(1, 1, 2));
    EXPECT_TRUE(Strict::Between(1.5f, 1, 2));

    using Kestro::Extensions::FloatExtension;
    struct Case { float value; int step, expected; };
    // Results are not mirrored around zero: 2.5 gives 5 but -2.5 gives 0, and 7.4 goes up to 10
    // although 5 is closer.
    for (Case c : {Case{7.4f, 5, 10}, Case{10.2f, 5, 10}, Case{-7.4f, 5, -5}, Case{-10.0f, 5, -10}, Case{2.5f, 5, 5},
                   Case{-2.5f, 5, 0}}) {
        EXPECT_EQ(FloatExtension::RoundToNextNumberStep(c.value, c.step), c.expected) << c.value;
    }
    EXPECT_THROW(FloatExtension::RoundToNextNumberStep(3, 0), Engine::DivideByZeroException);
    EXPECT_THROW(FloatExtension::RoundToNextNumberStep(2147483000.0f, 1000), Engine::OverflowException);

    using Kestro::Extensions::IntExtension;
    // Bits are counted in two's complement: -1 has all 32 set, INT_MIN only the sign bit, and 11
    // is binary 1011.
    EXPECT_EQ(IntExtension::CountBits(-1), 32);
    EXPECT_EQ(IntExtension::CountBits(INT_MIN), 1);
    EXPECT_EQ(IntExtension::CountBits(11), 3);
}

} // namespace
