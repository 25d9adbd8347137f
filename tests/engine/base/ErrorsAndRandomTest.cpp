/*
 * Checks the engine's exception kinds, for default messages, family relations and argument
 * details, and the bounds of its random integers. The two parts share no state.
 */
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Exceptions, KindsMadeWithoutAMessageCarryTheirDefaultText) {
    // Holds copies of the strings, because the exceptions they are read from are temporaries that
    // are gone before the loop body runs.
    struct Case { std::string message, kind, expected; };
    for (const Case& c : {Case{Engine::EmptySequenceException().Message(), Engine::EmptySequenceException().KindName(), "Sequence contains no elements"},
                          Case{Engine::DirectoryNotFoundException().Message(), Engine::DirectoryNotFoundException().KindName(), "Attempted to access a path that is not on disk."},
                          Case{Engine::IOException().Message(), Engine::IOException().KindName(), "I/O error occurred."},
                          Case{Engine::DivideByZeroException().Message(), Engine::DivideByZeroException().KindName(), "Attempted to divide by zero."},
                          Case{Engine::ArgumentException().Message(), Engine::ArgumentException().KindName(), "Value does not fall within the expected range."}})
        EXPECT_EQ(c.message, c.expected) << c.kind;
    EXPECT_EQ(Engine::Exception().Message(), "") << "a plain error has no text of its own";
    EXPECT_EQ(Engine::InvalidCastException("given").Message(), "given");
}

TEST(Exceptions, KindsKeepTheirFamilyAndArgumentErrorsTheirParameter) {
    // EXPECT_THROW also accepts derived types, so naming the base here proves that a handler for
    // the family catches this kind.
    EXPECT_THROW(throw Engine::EmptySequenceException(), Engine::InvalidOperationException);
    EXPECT_THROW(throw Engine::DirectoryNotFoundException(), Engine::IOException);
    const Engine::ArgumentOutOfRangeException error("too far", "corner", "4");
    EXPECT_EQ(error.ParamName(), "corner");
    EXPECT_EQ(error.ActualValue(), "4");
    EXPECT_STREQ(error.KindName(), "ArgumentOutOfRangeException");
    const Engine::ArgumentException& asArgument = error;
    EXPECT_EQ(asArgument.ParamName(), "corner");
}

TEST(Random, IntegerDrawsAreHalfOpenEqualBoundsGiveMinAndCrossedOnesSwap) {
    // A fixed seed makes the draws repeatable, and 300 of them over three values leave practically
    // no chance of missing one.
    Engine::Random::Seed(11);
    std::set<int> drawn, crossed;
    for (int i = 0; i < 300; ++i) {
        drawn.insert(Engine::Random::Range(0, 3));
        // Crossed bounds are swapped before drawing, so 3, 0 acts as 0, 3 and gives 0 to 2, not 1
        // to 3.
        crossed.insert(Engine::Random::Range(3, 0));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(crossed, drawn);
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
}

} // namespace
