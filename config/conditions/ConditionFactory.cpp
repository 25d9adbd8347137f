/*
 * Turns condition text into condition objects. ParseCondition trims the text, tries the constant
 * pattern and then the comparison pattern, and throws when neither is found. For a comparison, the
 * operator becomes a set of flags and the two sides are split into a variable and a value; if the
 * name stood on the right, the flags are mirrored so that the variable can be treated as the left
 * side.
 */
#include "config/conditions/ConditionFactory.h"

#include <string>

#include "config/conditions/ConstCondition.h"
#include "config/conditions/SimpleCondition.h"
#include "config/instructions/InstructionOperands.h"
#include "config/instructions/InstructionPattern.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WhiteSpace.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

namespace {

// Names are ASCII words: \w and \s match ASCII only.
const InstructionPattern& SimplePattern() {
    // Built on first use and then shared by all callers, so the pattern is prepared once.
    static const InstructionPattern pattern(ConditionFactory::SIMPLE_CONDITION_PATTERN, InstructionPattern::Classes::Ascii);
    return pattern;
}

const InstructionPattern& ConstPattern() {
    static const InstructionPattern pattern(ConditionFactory::CONST_CONDITION_PATTERN, InstructionPattern::Classes::Ascii);
    return pattern;
}

// Swaps Lesser and Greater and keeps Equal, for operands that change sides: 5 <= x becomes x >= 5,
// flags 1 + 2 turning into 2 + 4.
Comparison Mirrored(Comparison comparison) {
    Comparison mirrored = static_cast<Comparison>(static_cast<int>(comparison) & static_cast<int>(Comparison::Equal));
    if (HasFlag(comparison, Comparison::Lesser)) mirrored = mirrored | Comparison::Greater;
    if (HasFlag(comparison, Comparison::Greater)) mirrored = mirrored | Comparison::Lesser;
    return mirrored;
}

std::shared_ptr<const Condition> GenerateSimpleCondition(const InstructionPattern::Match& match) {
    const Comparison comparison = ConditionFactory::ParseComparison(match.Group("comp"));
    InstructionOperands operands = InstructionOperands::Split(match.Group("left"), match.Group("right"));
    // Arguments may be evaluated in any order; that does not matter here, as each move takes a
    // different member and NameOnRight is left alone.
    return std::make_shared<SimpleCondition>(std::move(operands.Variable),
                                             operands.NameOnRight ? Mirrored(comparison) : comparison,
                                             std::move(operands.Value));
}

} // namespace

// Looks for characters, not whole operators: <= gives 3, >= gives 6 and <> gives 5, which holds
// for any unequal pair. Text with none of the three gives 0, no flags at all.
Comparison ConditionFactory::ParseComparison(std::string_view s) {
    int flags = 0;
    if (s.find('<') != std::string_view::npos) flags |= static_cast<int>(Comparison::Lesser);
    if (s.find('=') != std::string_view::npos) flags |= static_cast<int>(Comparison::Equal);
    if (s.find('>') != std::string_view::npos) flags |= static_cast<int>(Comparison::Greater);
    return static_cast<Comparison>(flags);
}

// Tests the comparison pattern only, on the text as given: unlike ParseCondition, it neither trims
// nor tries the constant pattern.
bool ConditionFactory::MatchesCondition(std::string_view s) {
    return SimplePattern().IsMatch(s);
}

std::shared_ptr<const Condition> ConditionFactory::ParseCondition(std::string_view conditionString) {
    const std::string_view trimmed = Engine::TrimWhiteSpace(conditionString);
    // Only the exact text true yields a true constant; whatever else the pattern matches becomes
    // false.
    if (const auto constant = ConstPattern().Find(trimmed))
        return std::make_shared<ConstCondition>(constant->Value() == "true");
    if (const auto match = SimplePattern().Find(trimmed)) return GenerateSimpleCondition(*match);
    throw Engine::Exception("Failed to parse condition " + std::string(trimmed));
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
