/*
 * Pins down how BoxConversion::ChangeType turns a boxed value into the C++ type named by its
 * template argument. Numbers, booleans and text all enter through the same call. Failures fall
 * into three groups: OverflowException for a number outside the target's range, FormatException
 * for text that does not parse, and InvalidCastException for a kind of value that has no
 * conversion to the target.
 */
#include "engine/reflection/BoxConversion.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Engine::Box;
using Engine::BoxConversion;

TEST(BoxConversionTest, WholeNumbersConvertWithinRangeAndFractionsRoundHalfToEven) {
    EXPECT_EQ(BoxConversion::ChangeType<std::int32_t>(Box(std::int64_t{-40})), -40);
    EXPECT_EQ(BoxConversion::ChangeType<std::int32_t>(Box(std::uint8_t{200})), 200);
    EXPECT_EQ(BoxConversion::ChangeType<std::int32_t>(Box(true)), 1);
    // Both this value and the next lie halfway: 2.5 goes down to 2 and 3.5 up to 4, the even
    // neighbour each time. Rounding halves up would give 3 here.
    EXPECT_EQ(BoxConversion::ChangeType<std::int32_t>(Box(2.5)), 2);
    EXPECT_EQ(BoxConversion::ChangeType<std::int32_t>(Box(3.5f)), 4);
    // Spaces around the digits are ignored.
    EXPECT_EQ(BoxConversion::ChangeType<std::int32_t>(Box(" -17 ")), -17);
    EXPECT_EQ(BoxConversion::ChangeType<std::uint8_t>(Box(std::int64_t{255})), 255);
    // The lowest value has no positive counterpart in 64 bits, so reading the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(BoxConversion::ChangeType<std::int64_t>(Box("-9223372036854775808")), std::numeric_limits<std::int64_t>::min());
    EXPECT_DOUBLE_EQ(BoxConversion::ChangeType<double>(Box("1.25")), 1.25);
    EXPECT_FLOAT_EQ(BoxConversion::ChangeType<float>(Box(std::int64_t{3})), 3.0f);
}

TEST(BoxConversionTest, OutOfRangeNumbersOverflow) {
    // 1 << 31 is 2147483648, one more than an Int32 holds. The same number as text is well formed,
    // so it overflows too and is no format error. NaN is reported the same way.
    const Box tooLarge[] = {Box(std::int64_t{1} << 31), Box(std::uint64_t{1} << 40), Box(3e9), Box("2147483648"),
                            Box(std::numeric_limits<double>::quiet_NaN())};
    for (const Box& value : tooLarge) EXPECT_THROW(BoxConversion::ChangeType<std::int32_t>(value), Engine::OverflowException);
    // Caught by hand because the message is checked as well as the type; FAIL covers the case
    // where nothing is thrown.
    try {
        BoxConversion::ChangeType<std::int32_t>(Box(std::int64_t{-3000000000}));
        FAIL();
    } catch (const Engine::OverflowException& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
    }
    // Plain casts would wrap, -1 to 4294967295 and 256 to 0.
    EXPECT_THROW(BoxConversion::ChangeType<std::uint32_t>(Box(-1)), Engine::OverflowException);
    EXPECT_THROW(BoxConversion::ChangeType<std::uint8_t>(Box(256)), Engine::OverflowException);
}

TEST(BoxConversionTest, BooleansAndTexts) {
    EXPECT_TRUE(BoxConversion::ChangeType<bool>(Box(true)));
    EXPECT_TRUE(BoxConversion::ChangeType<bool>(Box(std::int64_t{2})));
    EXPECT_FALSE(BoxConversion::ChangeType<bool>(Box(0.0)));
    // Case and surrounding spaces do not matter when reading, while writing gives a capital
    // "True".
    EXPECT_TRUE(BoxConversion::ChangeType<bool>(Box(" TRUE ")));
    EXPECT_FALSE(BoxConversion::ChangeType<bool>(Box("false")));
    EXPECT_EQ(BoxConversion::ChangeType<std::string>(Box(true)), "True");
    EXPECT_EQ(BoxConversion::ChangeType<std::string>(Box(1.5f)), "1.5");
    EXPECT_EQ(BoxConversion::ChangeType<std::string>(Box(std::int64_t{-8})), "-8");
}

TEST(BoxConversionTest, WhatCannotConvertFailsWithTheConversionsError) {
    EXPECT_THROW(BoxConversion::ChangeType<std::int32_t>(Box("12a")), Engine::FormatException);
    EXPECT_THROW(BoxConversion::ChangeType<std::int32_t>(Box("")), Engine::FormatException);
    EXPECT_THROW(BoxConversion::ChangeType<double>(Box("1.5x")), Engine::FormatException);
    EXPECT_THROW(BoxConversion::ChangeType<bool>(Box("yes")), Engine::FormatException);
    // A box without a value is refused, not read as 0.
    EXPECT_THROW(BoxConversion::ChangeType<std::int32_t>(Box()), Engine::InvalidCastException);
    EXPECT_THROW(BoxConversion::ChangeType<bool>(Box(u'x')), Engine::InvalidCastException);
    EXPECT_THROW(BoxConversion::ChangeType<std::int32_t>(Box::List({Box(1)})), Engine::InvalidCastException);
}

} // namespace
