#pragma once
// Where the instruction language reads and writes its variables.
#include <string>

#include "config/instructions/InstructionValue.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions {

class IInstructionValueProvider {
public:
    virtual ~IInstructionValueProvider() = default;

    // The variable's current value; requireParsing asks the caller to read the value again
    // from its text form.
    virtual InstructionValue GetVariable(const std::string& name, bool& requireParsing) = 0;
    virtual void SetVariable(const std::string& name, const InstructionValue& value) = 0;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions
