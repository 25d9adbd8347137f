#pragma once
// Sets one game variable to a literal, e.g. skin_scale_multiplier = 1.5. The variable is
// looked up when the text is parsed, so the variables must exist by then.
#include <memory>
#include <string_view>

#include "config/instructions/InstructionValue.h"
#include "config/operations/Operation.h"
#include "config/variables/ConfigVariable.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations {

class AssignOperation : public Operation {
public:
    // MissingVariableException when the container has no variable of that name.
    AssignOperation(std::string_view variableName, InstructionValue value);

    const std::shared_ptr<ConfigHelpers::ConfigVariable>& Variable() const { return variable; }
    const InstructionValue& Value() const { return value; }

    // Logs "<name> = <value>" and sets the variable, whose type check applies; the provider
    // is not used.
    void Execute(IInstructionValueProvider& values) const override;
    std::string ToString() const override;

private:
    std::shared_ptr<ConfigHelpers::ConfigVariable> variable;
    InstructionValue value;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations
