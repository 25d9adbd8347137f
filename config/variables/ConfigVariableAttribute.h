#pragma once
// Marks a field or property as the member of one game variable; Serialized variables are
// saved in the secure preferences.
#include <string>

#include "engine/reflection/Attribute.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

class ConfigVariableAttribute : public Engine::Attribute {
public:
    explicit ConfigVariableAttribute(std::string name, bool serialized = false)
        : Name(std::move(name)), Serialized(serialized) {}

    std::string Name;
    bool Serialized;
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
