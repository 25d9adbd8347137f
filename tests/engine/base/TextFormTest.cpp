/*
 * Checks the text made from numbers and booleans, and that a float is parsed only when the whole
 * text is a number.
 */
#include "engine/base/TextForm.h"

#include <gtest/gtest.h>

using Engine::ToText;

TEST(TextForm, InvariantForms) {
    struct Case { std::string got, want; };
    // Very large and very small values switch to an exponent of at least two digits. The float
    // 123456789 is stored as 123456792, and eight digits are enough to identify it.
    const Case cases[] = {
        {ToText(true), "True"},        {ToText(false), "False"},
        {ToText(1.5f), "1.5"},         {ToText(0.1f), "0.1"},
        {ToText(2.0f), "2"},           {ToText(-0.25), "-0.25"},
        {ToText(100.0), "100"},        {ToText(1e20), "1E+20"},
        {ToText(0.0001), "0.0001"},    {ToText(1e-7), "1E-07"},
        {ToText(1234567.0f), "1234567"}, {ToText(123456789.0f), "1.2345679E+08"},
        {ToText(42), "42"},            {ToText(-7L), "-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TextForm, ParsesWholeTextsOnly) {
    float f = 0;
    EXPECT_TRUE(Engine::TryParseFloat("1.25", f));
    EXPECT_FLOAT_EQ(f, 1.25f);
    EXPECT_TRUE(Engine::TryParseFloat("+3", f));
    EXPECT_FLOAT_EQ(f, 3.0f);
    EXPECT_FALSE(Engine::TryParseFloat("1.5x", f));
    EXPECT_FALSE(Engine::TryParseFloat("", f));
}
