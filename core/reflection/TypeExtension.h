#pragma once
// Everything a run-time type is: itself, its interfaces with the interfaces they extend,
// and its base chain, each once.
#include <vector>

#include "engine/base/Generator.h"
#include "engine/reflection/TypeInfo.h"

namespace Script::Extensions {

class TypeExtension {
public:
    // The distinct elements of InterfaceIterator, in the order they first appear.
    static std::vector<const Engine::TypeInfo*> GetInheritanceDeep(const Engine::TypeInfo* type);
    // The type, then each implemented interface's walk, then the base type's walk; empty for
    // no type and for the root object type.
    static Engine::Generator<const Engine::TypeInfo*> InterfaceIterator(const Engine::TypeInfo* baseType);
};

} // namespace Script::Extensions
