/*
 * Tells the variable from the value by parsing both sides as literals: the side that comes out as
 * a String is the name. Sides 10 and coins give the variable coins, the value 10 and NameOnRight
 * true, so a caller can tell that the operands were swapped.
 */
#include "config/instructions/InstructionOperands.h"

#include "config/instructions/InstructionFactory.h"
#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

InstructionOperands InstructionOperands::Split(std::string_view left, std::string_view right) {
    InstructionValue leftValue, rightValue;
    InstructionValueType leftType, rightType;
    InstructionFactory::ParseToValue(left, leftValue, leftType);
    InstructionFactory::ParseToValue(right, rightValue, rightType);
    // A blank side has the Object kind, so it counts as the value and is passed on as a null box.
    const bool leftIsName = leftType == InstructionValueType::String;
    const bool rightIsName = rightType == InstructionValueType::String;
    if (leftIsName && !rightIsName) return {leftValue.Get<std::string>(), rightValue, false};
    if (rightIsName && !leftIsName) return {rightValue.Get<std::string>(), leftValue, true};
    throw Engine::Exception();
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
