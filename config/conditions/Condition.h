#pragma once
// A parsed condition, evaluated against a variable source each time it is asked.
#include "config/instructions/IInstructionValueProvider.h"
#include "config/instructions/Instruction.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions {

class Condition : public Instruction {
public:
    virtual bool Evaluate(IInstructionValueProvider& values) const = 0;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions
