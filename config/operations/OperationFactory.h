#pragma once
// Parses one operation: a variable, an operator and a literal. Only "=" is supported.
#include <memory>
#include <string_view>

#include "config/instructions/InstructionOperands.h"
#include "config/operations/Operation.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations {

class OperationFactory {
public:
    OperationFactory() = delete;

    static constexpr std::string_view OPERATION_PATTERN =
        R"(^(?'left'\w+)\s*(?'operator'=|\+=|-=|\*=|/=)\s*(?'right'\S+)$)";

    // The text is taken as it is (not trimmed). Fails with "failed to parse string '<text>'
    // to operation", and with NotImplementedException for the operators other than "=".
    static std::shared_ptr<const Operation> ParseOperation(std::string_view operationString);
    // The assigned variable's name and the literal, with ParseOperation's failures but
    // without looking the variable up: lets a sheet be checked before its variables exist.
    static InstructionOperands ReadAssignment(std::string_view operationString);
    static bool MatchesOperation(std::string_view s);
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations
