/*
 * Binds a literal to a variable found by name at construction, so Execute works on the held
 * variable without another lookup.
 */
#include "config/operations/AssignOperation.h"

#include "config/variables/ConfigVariableContainer.h"
#include "engine/base/Console.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations {

AssignOperation::AssignOperation(std::string_view variableName, InstructionValue value)
    : variable(ConfigHelpers::ConfigVariableContainer::Instance().GetVariable(variableName)), value(std::move(value)) {}

void AssignOperation::Execute(IInstructionValueProvider&) const {
    // Logged before the set, so an assignment that the variable refuses still shows in the log.
    Engine::Console::Report(Engine::ConsoleSeverity::Info, ToString());
    variable->SetValue(value);
}

std::string AssignOperation::ToString() const {
    return variable->Name() + " = " + value.ToText();
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations
