/*
 * Resolves a member name to a field or property of a type, by a linear search through the members
 * that pass the access filter. FindMember is built on FindField and FindProperty, which share the
 * Named search, and failures that are to be reported go through ThrowMissingField. Nothing is
 * cached here, so each call asks the type for its list again.
 */
#include "core/collections/ReflectionDictionaryExtensions.h"

#include "engine/reflection/ReflectionExceptions.h"

namespace Kestro::Skyrondel::Utility::Collections {
namespace {

[[noreturn]] void ThrowMissingField(const Engine::TypeInfo* type, const std::string& name) {
    throw Engine::MissingFieldException("Field not found: '" + type->FullName() + "." + name + "'.");
}

// Returns the stored pointer, not a reference into the vector, so the result stays usable after a
// temporary list is gone. With duplicate names the first in list order wins.
template <class Member>
const Member* Named(const std::vector<const Member*>& members, const std::string& name) {
    for (const Member* member : members)
        if (member->Name() == name) return member;
    return nullptr;
}

} // namespace

const Engine::FieldInfo* ReflectionDictionaryExtensions::FindField(const Engine::TypeInfo* type, const std::string& name,
                                                                   Engine::BindingFlags access, bool throwOnNull) {
    const Engine::FieldInfo* field = Named(type->GetFields(access), name);
    if (!field && throwOnNull) ThrowMissingField(type, name);
    return field;
}

const Engine::PropertyInfo* ReflectionDictionaryExtensions::FindProperty(const Engine::TypeInfo* type,
                                                                         const std::string& name,
                                                                         Engine::BindingFlags access, bool throwOnNull) {
    const Engine::PropertyInfo* property = Named(type->GetProperties(access), name);
    // A missing property is reported as a MissingFieldException too, so callers handle one
    // exception type for both kinds.
    if (!property && throwOnNull) ThrowMissingField(type, name);
    return property;
}

Reflection::MemberBinding ReflectionDictionaryExtensions::FindMember(const Engine::TypeInfo* type, const std::string& name,
                                                                     Engine::BindingFlags access, bool allowFields,
                                                                     bool allowProperties) {
    // Passes false so that a missing field falls through to the property search instead of
    // throwing.
    if (allowFields)
        if (const Engine::FieldInfo* field = FindField(type, name, access, false)) return Reflection::MemberBinding(field);
    if (allowProperties)
        if (const Engine::PropertyInfo* property = FindProperty(type, name, access, false))
            return Reflection::MemberBinding(property);
    // Also reached when both allow flags are false, whatever members the type has.
    ThrowMissingField(type, name);
}

} // namespace Kestro::Skyrondel::Utility::Collections
