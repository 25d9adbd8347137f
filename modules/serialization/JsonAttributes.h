#pragma once
// Member markers of the module JSON text (ReflectedJson): a member written and read under
// another name, and a member left out of the text.
#include <string>

#include "engine/reflection/Attribute.h"

namespace Kestro::Modules::Serialization {

class JsonNameAttribute : public Engine::Attribute {
public:
    explicit JsonNameAttribute(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

class NonSerializedAttribute : public Engine::Attribute {};

} // namespace Kestro::Modules::Serialization
