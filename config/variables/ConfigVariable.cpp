/*
 * Implements a named game variable whose type is fixed by its default. Until it is mapped, the
 * variable keeps its own value; afterwards the bound member holds the current one, and reads and
 * writes go through it. Loading and resetting both pass through SetValue, so they get the same
 * type check and raise the same event.
 */
#include "config/variables/ConfigVariable.h"

#include "config/instructions/InstructionFactory.h"
#include "config/variables/ConfigVariableContainer.h"
#include "config/variables/ISecurePreferenceStore.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WhiteSpace.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

using Engine::Box;

// The later members read this->defaultValue, since the parameter of the same name has been moved
// from by then.
ConfigVariable::ConfigVariable(std::string name, std::string description, Box defaultValue)
    : name(std::move(name)), description(std::move(description)), defaultValue(std::move(defaultValue)),
      valueType(this->defaultValue.Type()), value(this->defaultValue) {}

std::shared_ptr<ConfigVariable> ConfigVariable::Create(std::string_view name, std::string description,
                                                       std::string_view defaultString) {
    Box parsed;
    InstructionValueType type;
    // The text decides the type for good: whatever kind of value it parses to is the only one
    // SetValue accepts later.
    InstructionFactory::ParseToValue(defaultString, parsed, type);
    const std::string trimmedName(Engine::TrimWhiteSpace(name));
    if (parsed.IsNull())
        throw Engine::ArgumentException("Variable '" + trimmedName + "' has no default value");
    std::shared_ptr<ConfigVariable> variable(new ConfigVariable(trimmedName, std::move(description), std::move(parsed)));
    ConfigVariableContainer::Instance().Add(variable);
    return variable;
}

bool ConfigVariable::IsMapped() const {
    return binding && binding->IsBound();
}

Box ConfigVariable::Value() const {
    // Gameplay may change the member directly, so `value` can be behind once the variable is
    // mapped.
    return IsMapped() ? binding->GetValue() : value;
}

void ConfigVariable::SetValue(const Box& newValue) {
    const Engine::TypeInfo* newType = newValue.Type();
    if (newType != valueType)
        throw Engine::Exception("Invalid Type " + name + " expected: '" + valueType->Name() + "' got: '" +
                                (newType ? newType->Name() : std::string()) + "'");
    // Raised before anything is stored, so a handler that calls Value() still gets the old value.
    // It is raised for an equal value too.
    OnValueChanged.Raise(Value(), newValue);
    value = newValue;
    if (IsMapped()) binding->SetValue(newValue);
}

void ConfigVariable::MapTo(Utility::Reflection::MemberBinding member, bool overrideMemberValue) {
    // A binding is never replaced, so a variable serves one member for its lifetime.
    if (binding) throw Engine::Exception("Variable is already mapped");
    if (!member.IsBound()) throw Engine::Exception("Mapping member needs a instance binding");
    if (overrideMemberValue) member.SetValue(Value());
    binding = std::move(member);
}

void ConfigVariable::LoadValue() {
    // The default is handed over as the fallback. A stored value of another type makes SetValue
    // throw.
    SetValue(ISecurePreferenceStore::Current().Get(name, defaultValue));
}

void ConfigVariable::Save() const {
    // Takes Value() rather than the field, so increments made on the bound member are saved as
    // well.
    ISecurePreferenceStore::Current().Set(name, Value(), false);
}

void ConfigVariable::Reset() {
    SetValue(defaultValue);
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
