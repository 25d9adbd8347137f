#pragma once
// A game variable asked for by a name that no variable has.
#include <string_view>

#include "config/instructions/IInstructionValueProvider.h"
#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::Exceptions {

class MissingVariableException : public Engine::Exception {
public:
    // "Variable '<name>' wasn't found"
    explicit MissingVariableException(std::string_view name);
    // "Variable '<name>' wasn't found in provider <the provider's full type name>"
    MissingVariableException(std::string_view name, const IInstructionValueProvider& provider);
    const char* KindName() const override { return "MissingVariableException"; }
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::Exceptions
