/*
 * Turns text into typed values and into whole instructions. ParseToValue trims the text, finds the
 * first matching entry of TYPE_PATTERNS and hands the text to ChangeType, which picks the
 * converter for that kind. A pattern only selects the kind: the converter checks the text again
 * and may still throw, and later patterns are then not tried. ParseString decides by form between
 * OperationFactory and ConditionFactory. The shared state is the pattern list, compiled at first
 * use and only read afterwards.
 */
#include "config/instructions/InstructionFactory.h"

#include <utf8.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "config/conditions/ConditionFactory.h"
#include "config/instructions/InstructionPattern.h"
#include "config/operations/OperationFactory.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WhiteSpace.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

namespace {

constexpr const char* NumberFormatMessage = "Input string was not in a correct format.";
constexpr const char* Int32OverflowMessage = "Value was either too large or too small for an Int32.";
constexpr const char* CharLengthMessage = "String must be exactly one character long.";

const std::vector<InstructionPattern>& CompiledTypePatterns() {
    // \d is Unicode's decimal digit class, as on the platform the patterns come from.
    static const std::vector<InstructionPattern> patterns = [] {
        // Must keep the order of the table, because ParseToValue pairs compiled[i] with
        // TYPE_PATTERNS[i] by index.
        std::vector<InstructionPattern> compiled;
        for (const TypePattern& entry : InstructionFactory::TYPE_PATTERNS)
            compiled.emplace_back(entry.Pattern, InstructionPattern::Classes::Unicode);
        return compiled;
    }();
    return patterns;
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal digits with an optional sign, ASCII only, as the platform's integer parser reads.
std::int32_t ParseInt32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) throw Engine::FormatException(NumberFormatMessage);
    // The patterns' \d also admits digits of other scripts. Such a text gets this far and is
    // refused here, since c - '0' below is right for ASCII digits only.
    for (char c : text)
        if (!IsAsciiDigit(c)) throw Engine::FormatException(NumberFormatMessage);
    // The negative range reaches one further: 2147483648 passes with a minus sign and overflows
    // without one. The minimum is widened before it is negated, because its positive counterpart
    // doesn't fit 32 bits.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::int64_t(std::numeric_limits<std::int32_t>::max());
    std::int64_t magnitude = 0;
    for (char c : text) {
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so magnitude is within limit before the next multiplication and
        // the 64-bit sum can't overflow, however long the text is.
        if (magnitude > limit) throw Engine::OverflowException(Int32OverflowMessage);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Sign, integer digits, one separator, fraction digits; both digit runs must be present and
// fit a 32-bit integer. Summed in double and rounded once, so 1.05 reads as the float
// nearest 1.05.
float ParseDecimal(std::string_view text) {
    const std::size_t separator = text.find_first_of(".,");
    if (separator == std::string_view::npos) throw Engine::FormatException(NumberFormatMessage);
    const std::string_view integerText = text.substr(0, separator);
    const std::string_view fractionText = text.substr(separator + 1);
    // Read from the text, because "-0" parses to 0 and -0.5 would otherwise lose its sign.
    const bool negative = !integerText.empty() && integerText[0] == '-';
    const std::int32_t integerPart = ParseInt32(integerText);
    if (fractionText.empty()) throw Engine::FormatException(NumberFormatMessage);
    const std::int32_t fractionPart = ParseInt32(fractionText);
    // For -1.05 the parts are -1 and 5 with two fraction digits: 1 + 5 / 100 = 1.05, and the sign
    // is put back below. Dividing by the length of the text keeps the leading zero that the
    // integer 5 no longer shows. The integer part is widened before abs, as the smallest Int32 has
    // no positive Int32 form.
    const double magnitude = std::abs(static_cast<double>(integerPart)) +
                             fractionPart / std::pow(10.0, static_cast<double>(fractionText.size()));
    return static_cast<float>(negative ? -magnitude : magnitude);
}

// Exactly one 16-bit character between the two quotes.
char16_t ParseCharacter(std::string_view text) {
    // The Char pattern has no end anchor, so 'a'b is also sent here and fails on its last
    // character.
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'')
        throw Engine::FormatException(CharLengthMessage);
    const std::string_view inner = text.substr(1, text.size() - 2);
    std::u16string units;
    try {
        utf8::utf8to16(inner.begin(), inner.end(), std::back_inserter(units));
    } catch (const utf8::exception&) {
        throw Engine::FormatException(CharLengthMessage);
    }
    // Counts UTF-16 units: '' gives none and a code point above U+FFFF gives two, so both are
    // refused.
    if (units.size() != 1) throw Engine::FormatException(CharLengthMessage);
    return units[0];
}

// Expects trimmed text that matched the pattern of the given type. The Boolean case relies on
// this: whatever isn't "true" can only be "false".
InstructionValue ChangeType(std::string_view text, InstructionValueType type) {
    switch (type) {
    case InstructionValueType::Boolean: return InstructionValue(text == "true");
    case InstructionValueType::Int32: return ParseInt32(text);
    case InstructionValueType::Single: return ParseDecimal(text);
    case InstructionValueType::Char: return ParseCharacter(text);
    case InstructionValueType::String: return std::string(text);
    case InstructionValueType::Object: break;
    }
    throw Engine::InvalidCastException("A literal has no general kind.");
}

} // namespace

void InstructionFactory::ParseToValue(std::string_view s, InstructionValue& value, InstructionValueType& type) {
    const std::string_view trimmed = Engine::TrimWhiteSpace(s);
    if (trimmed.empty()) {
        value = InstructionValue();
        type = InstructionValueType::Object;
        return;
    }
    const auto& compiled = CompiledTypePatterns();
    for (std::size_t i = 0; i < TYPE_PATTERNS.size(); ++i) {
        // So 5 becomes an Int32, 5.0 and 5,0 a Single, '5' a Char and levels_finished a String.
        // The text .5 also matches Single, but its empty integer part makes the conversion throw;
        // it doesn't fall through to String.
        if (!compiled[i].IsMatch(trimmed)) continue;
        value = ChangeType(trimmed, TYPE_PATTERNS[i].Type);
        type = TYPE_PATTERNS[i].Type;
        return;
    }
    throw Engine::FormatException("Could not parse '" + std::string(trimmed) + "'");
}

std::shared_ptr<const Instruction> InstructionFactory::ParseString(std::string_view s) {
    const std::string_view trimmed = Engine::TrimWhiteSpace(s);
    // Once a form has matched, an error from its parser goes to the caller and the other form
    // isn't tried.
    if (Operations::OperationFactory::MatchesOperation(trimmed)) return Operations::OperationFactory::ParseOperation(trimmed);
    if (Conditions::ConditionFactory::MatchesCondition(trimmed)) return Conditions::ConditionFactory::ParseCondition(trimmed);
    throw Engine::Exception("Failed to parse condition " + std::string(trimmed));
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
