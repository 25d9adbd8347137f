/*
 * Pins down how config text turns into a typed value, an assignment or a condition. The literal
 * tests pass a text to ParseToValue and compare both of its outputs, the value and its type. The
 * failure tests go through ExpectFailure, which checks the exception's class and its exact
 * message. The last test goes one level up to ParseString and tells the two instruction forms
 * apart by the dynamic type of the returned object.
 */
#include "config/instructions/InstructionFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "config/conditions/SimpleCondition.h"
#include "config/operations/AssignOperation.h"
#include "config/variables/ConfigVariable.h"
#include "engine/base/Exceptions.h"

namespace {

using namespace Kestro::Skyrondel::Utility::ConfigInstructions;

struct LiteralCase {
    const char* text;
    InstructionValue expected;
    InstructionValueType type;
};

TEST(InstructionFactoryTest, LiteralsKeepTheirExactKind) {
    using T = InstructionValueType;
    // Only lower-case true and false become Booleans, and either a point or a comma separates a
    // float. A text that fits no narrower kind stays a string, as 1.2.3 does. Blanks around the
    // text are dropped first, including non-ASCII ones, while blanks inside it stay.
    const LiteralCase cases[] = {
        {"true", true, T::Boolean},
        {"false", false, T::Boolean},
        {"True", std::string("True"), T::String},
        {"FALSE", std::string("FALSE"), T::String},
        {"12", std::int32_t(12), T::Int32},
        {"-3", std::int32_t(-3), T::Int32},
        {"+7", std::int32_t(7), T::Int32},
        {"2147483647", std::numeric_limits<std::int32_t>::max(), T::Int32},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), T::Int32},
        {"1.05", 1.05f, T::Single},
        {"1,5", 1.5f, T::Single},
        {"-1,5", -1.5f, T::Single},
        {"-0.5", -0.5f, T::Single}, // the sign is not lost with a zero integer part
        {"+2.0", 2.0f, T::Single},
        {"1.0000000000005", 1.0f, T::Single},
        {"'a'", u'a', T::Char},
        {"'\xC3\xA9'", u'\u00E9', T::Char},
        {"'''", u'\'', T::Char},
        {"abc", std::string("abc"), T::String},
        {"1.2.3", std::string("1.2.3"), T::String},
        {"  12 \t", std::int32_t(12), T::Int32},
        {"\xC2\xA0 x y \xE3\x80\x80", std::string("x y"), T::String},
    };
    for (const auto& c : cases) {
        InstructionValue value;
        // No row expects Object, so a call that leaves the type unset fails its row.
        InstructionValueType type = T::Object;
        InstructionFactory::ParseToValue(c.text, value, type);
        EXPECT_EQ(type, c.type) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST(InstructionFactoryTest, BlankTextGivesNoValue) {
    for (const char* text : {"", "   ", "\t\r\n", "\xE2\x80\x83"}) {
        // Both outputs start with a real value, so the test also shows that blank text overwrites
        // what the caller passed in.
        InstructionValue value = std::int32_t(1);
        InstructionValueType type = InstructionValueType::Int32;
        InstructionFactory::ParseToValue(text, value, type);
        EXPECT_TRUE(value.IsNull()) << text;
        EXPECT_EQ(type, InstructionValueType::Object) << text;
    }
}

// An exception of another class is not caught here and fails the calling test through the
// framework. The text is part of each message because many calls share these lines.
template <class Error>
void ExpectFailure(const char* text, const std::string& message) {
    InstructionValue value;
    InstructionValueType type;
    try {
        InstructionFactory::ParseToValue(text, value, type);
        ADD_FAILURE() << "no error for " << text;
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(), message) << text;
    }
}

TEST(InstructionFactoryTest, FailingConversionsPassTheirErrorOn) {
    const std::string format = "Input string was not in a correct format.";
    const std::string overflow = "Value was either too large or too small for an Int32.";
    const std::string charLength = "String must be exactly one character long.";

    // The first two texts lie one step outside the Int32 range on either side.
    ExpectFailure<Engine::OverflowException>("2147483648", overflow);
    ExpectFailure<Engine::OverflowException>("-2147483649", overflow);
    ExpectFailure<Engine::OverflowException>("99999999999999999999999", overflow);
    // Each side of the separator has to fit an Int32 by itself, even where a float could hold the
    // whole. Here 3000000000 is too large, and below it the fraction 30000000000 is. The accepted
    // 1.0000000000005 has a longer fraction, but its digits amount to just 5.
    ExpectFailure<Engine::OverflowException>("3000000000.5", overflow);
    ExpectFailure<Engine::OverflowException>("1.30000000000", overflow);

    // A float needs digits on both sides of its separator.
    ExpectFailure<Engine::FormatException>(".5", format);
    ExpectFailure<Engine::FormatException>("5.", format);
    ExpectFailure<Engine::FormatException>("-,", format);
    // Digits of other scripts match the pattern but are not read as numbers.
    ExpectFailure<Engine::FormatException>("\xD9\xA1\xD9\xA2", format);

    // A text in quotes must hold exactly one 16-bit unit. An opening quote does not fall back to a
    // string when the rest is wrong, so 'a'b is an error and not text.
    ExpectFailure<Engine::FormatException>("''", charLength);
    ExpectFailure<Engine::FormatException>("'ab'", charLength);
    ExpectFailure<Engine::FormatException>("'a'b", charLength);
    ExpectFailure<Engine::FormatException>("'\xF0\x9F\x98\x80'", charLength); // two 16-bit units
}

TEST(InstructionFactoryTest, TextNoPatternMatchesIsReported) {
    // The message quotes the text after trimming: the outer blanks are gone, the line break inside
    // remains.
    ExpectFailure<Engine::FormatException>(" a\nb ", "Could not parse 'a\nb'");
    // The byte FF cannot occur in UTF-8, and the message has to carry it through unchanged.
    ExpectFailure<Engine::FormatException>("bad \xFF byte", "Could not parse 'bad \xFF byte'");
    // The character pattern is not anchored at its end, so a quote first wins over the
    // line break and the conversion refuses the rest.
    ExpectFailure<Engine::FormatException>("'a'\nb", "String must be exactly one character long.");
}

// The operation form is tried first, so a==5 without blanks is an assignment of the text =5.
TEST(InstructionFactoryTest, ParseStringTellsOperationsFromConditions) {
    using Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariable;
    ConfigVariable::Create("levels_finished", "", "0");
    EXPECT_NE(std::dynamic_pointer_cast<const Operations::AssignOperation>(InstructionFactory::ParseString(" levels_finished = 5 ")), nullptr);
    // Only the blanks around == keep this text out of the assignment form; the same comparison
    // without them throws below.
    EXPECT_NE(std::dynamic_pointer_cast<const Conditions::SimpleCondition>(InstructionFactory::ParseString("levels_finished == 5")), nullptr);
    EXPECT_THROW(InstructionFactory::ParseString("levels_finished==5"), Engine::Exception);
    try {
        // With neither form matching, the error comes from the condition attempt, which is the
        // later one, and names the trimmed text.
        InstructionFactory::ParseString("  levels_finished ! 5 ");
        FAIL() << "parsed a text of neither form";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Failed to parse condition levels_finished ! 5");
    }
}

} // namespace
