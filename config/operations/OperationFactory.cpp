/*
 * Splits assignment text with one shared pattern and builds the operation from the pieces.
 * ParseOperation relies on ReadAssignment for the text, then constructs an AssignOperation, which
 * looks the variable up.
 */
#include "config/operations/OperationFactory.h"

#include <string>

#include "config/instructions/InstructionOperands.h"
#include "config/instructions/InstructionPattern.h"
#include "config/operations/AssignOperation.h"
#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations {

namespace {

// Names are ASCII words: \w and \s match ASCII only.
const InstructionPattern& Pattern() {
    static const InstructionPattern pattern(OperationFactory::OPERATION_PATTERN, InstructionPattern::Classes::Ascii);
    return pattern;
}

} // namespace

bool OperationFactory::MatchesOperation(std::string_view s) {
    return Pattern().IsMatch(s);
}

std::shared_ptr<const Operation> OperationFactory::ParseOperation(std::string_view operationString) {
    InstructionOperands operands = ReadAssignment(operationString);
    return std::make_shared<AssignOperation>(operands.Variable, std::move(operands.Value));
}

InstructionOperands OperationFactory::ReadAssignment(std::string_view operationString) {
    // "speed = 1.5" gives left "speed", operator "=" and right "1.5". A right side containing a
    // space does not match.
    const auto match = Pattern().Find(operationString);
    if (!match) throw Engine::Exception("failed to parse string '" + std::string(operationString) + "' to operation");
    const std::string op = match->Group("operator");
    // The pattern also accepts the compound operators, so MatchesOperation is true for "coins +=
    // 2" while this line throws.
    if (op != "=") throw Engine::NotImplementedException("operator '" + op + "' is currently not supported");
    return InstructionOperands::Split(match->Group("left"), match->Group("right"));
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations
