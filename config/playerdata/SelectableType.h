#pragma once
// A type chosen by an editor, held by its full name and resolved through the reflection
// registry on first use: a type of the game's own module first, then a type of that name
// in any module.
#include "engine/reflection/Attribute.h"

#include <string>

namespace Engine {
class TypeInfo;
}

namespace Kestro::Skyrondel::Serialization {

class SelectableType {
public:
    SelectableType() = default;
    explicit SelectableType(std::string fullName) : fullName(std::move(fullName)) {}

    std::string fullName;

    // The resolved type, or null when no registered type has the name (tried again next time).
    const Engine::TypeInfo* Type() const;
    operator const Engine::TypeInfo*() const { return Type(); }

private:
    mutable const Engine::TypeInfo* type = nullptr;
};

// Marks a SelectableType whose types must derive from BaseType.
class SelectableTypeRestrictionAttribute : public Engine::Attribute {
public:
    explicit SelectableTypeRestrictionAttribute(const Engine::TypeInfo* baseType) : BaseType(baseType) {}
    const Engine::TypeInfo* BaseType;
};

} // namespace Kestro::Skyrondel::Serialization
