/*
 * Flattens a type's ancestry by recursion: InterfaceIterator walks it and may yield a type more
 * than once, and GetInheritanceDeep collects that walk without the repeats.
 */
#include "core/reflection/TypeExtension.h"

#include <algorithm>

#include "engine/reflection/TypeRegistry.h"

namespace Script::Extensions {

std::vector<const Engine::TypeInfo*> TypeExtension::GetInheritanceDeep(const Engine::TypeInfo* type) {
    std::vector<const Engine::TypeInfo*> result;
    // A class Sword with interface IItem and base Weapon, which also has IItem, walks as Sword,
    // IItem, Weapon, IItem; the list keeps Sword, IItem, Weapon.
    for (const Engine::TypeInfo* element : InterfaceIterator(type))
        if (std::find(result.begin(), result.end(), element) == result.end()) result.push_back(element);
    return result;
}

Engine::Generator<const Engine::TypeInfo*> TypeExtension::InterfaceIterator(const Engine::TypeInfo* baseType) {
    if (!baseType || baseType == Engine::TypeRegistry::Instance().ObjectType()) co_return;
    co_yield baseType;
    for (const Engine::TypeInfo* implemented : baseType->AllInterfaces())
        for (const Engine::TypeInfo* element : InterfaceIterator(implemented)) co_yield element;
    for (const Engine::TypeInfo* element : InterfaceIterator(baseType->BaseType())) co_yield element;
}

} // namespace Script::Extensions
