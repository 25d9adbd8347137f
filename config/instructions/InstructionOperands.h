#pragma once
// The two sides of a condition or an assignment: exactly one must be a name (a text
// literal), the other the value.
#include <string>
#include <string_view>

#include "config/instructions/InstructionValue.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

struct InstructionOperands {
    std::string Variable;
    InstructionValue Value;
    bool NameOnRight = false; // written as "value op name"

    // Both sides names, or neither: a general error without a message of its own.
    static InstructionOperands Split(std::string_view left, std::string_view right);
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
