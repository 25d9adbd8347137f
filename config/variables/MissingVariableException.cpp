/*
 * Builds the messages for a failed variable lookup, with or without the provider that was
 * searched.
 */
#include "config/variables/MissingVariableException.h"

#include <string>
#include <typeindex>

#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeRegistry.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Exceptions {

namespace {

std::string FullTypeName(const IInstructionValueProvider& provider) {
    // The provider is polymorphic, so typeid yields the class of the actual object and not the
    // interface.
    const std::type_index type(typeid(provider));
    const Engine::TypeInfo* registered = Engine::TypeRegistry::Instance().Find(type);
    // A type the registry does not know, or knows without a registration, falls back to its
    // demangled C++ name, so the message can still be built.
    return registered && registered->IsRegistered() ? registered->FullName() : Engine::DemangledName(type);
}

} // namespace

MissingVariableException::MissingVariableException(std::string_view name)
    : Engine::Exception("Variable '" + std::string(name) + "' wasn't found") {}

MissingVariableException::MissingVariableException(std::string_view name, const IInstructionValueProvider& provider)
    : Engine::Exception("Variable '" + std::string(name) + "' wasn't found in provider " + FullTypeName(provider)) {}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Exceptions
