#pragma once
// A parsed operation, executed against a variable source.
#include "config/instructions/IInstructionValueProvider.h"
#include "config/instructions/Instruction.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations {

class Operation : public Instruction {
public:
    virtual void Execute(IInstructionValueProvider& values) const = 0;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations
