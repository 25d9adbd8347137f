/*
 * Builds a boxed value from a parsed JSON tree, steered by the declared type rather than by the
 * JSON. Value picks a path by the type's kind and recurses through list elements, dictionary
 * entries and, by way of Object, record members; nulls, a missing type and the remaining kinds go
 * to BoxFromJson. The reader keeps a reference to the style, so the style must outlive it.
 */
#include "modules/serialization/JsonTreeReader.h"

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxJson.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"
#include "modules/serialization/TypeMembers.h"

namespace Kestro::Modules::Serialization {

using Engine::Box;
using Engine::MemberInfo;
using Engine::TypeInfo;
using Json = nlohmann::json;

void JsonTreeReader::ThrowCannotRead(const char* jsonKind, const TypeInfo* type) {
    throw Engine::InvalidCastException("Cannot read a JSON " + std::string(jsonKind) + " as type '" + type->FullName() + "'.");
}

// The null test comes before the kind switch, so a null declared as a list or record goes to
// BoxFromJson instead of failing here as the wrong kind.
Box JsonTreeReader::Value(const Json& json, const TypeInfo* type) const {
    if (json.is_null() || !type) return Engine::BoxFromJson(json, type);
    switch (type->Kind()) {
    case Engine::TypeKind::List: {
        if (!json.is_array()) ThrowCannotRead(json.type_name(), type);
        std::vector<Box> items;
        items.reserve(json.size());
        for (const auto& item : json) items.push_back(Value(item, type->ElementType()));
        return Box::List(std::move(items), type);
    }
    case Engine::TypeKind::Dictionary: {
        if (!json.is_object()) ThrowCannotRead(json.type_name(), type);
        std::map<std::string, Box> items;
        // A "$type" key never becomes an entry: {"$type":"X","a":1} gives a dictionary holding
        // only "a".
        for (const auto& [key, item] : json.items())
            if (key != TypeMemberName) items.emplace(key, Value(item, type->ElementType()));
        return Box::Dictionary(std::move(items), type);
    }
    case Engine::TypeKind::Class:
    case Engine::TypeKind::Struct: return Object(json, type);
    default: return Engine::BoxFromJson(json, type);
    }
}

bool JsonTreeReader::Chooses(const TypeInfo* declared) const {
    return style.resolveType && TypeMembers::HasRegisteredSubclasses(declared);
}

// A "$type" that is not a string is an error only where it would choose a class; elsewhere
// {"$type":5} keeps the declared type.
const TypeInfo* JsonTreeReader::ChosenType(const Json& typeName, const TypeInfo* declared) const {
    if (typeName.is_string()) return ChosenType(std::string_view(typeName.get_ref<const std::string&>()), declared);
    if (Chooses(declared)) ThrowCannotRead(typeName.type_name(), Engine::TypeOf<std::string>());
    return declared;
}

const TypeInfo* JsonTreeReader::ChosenType(std::string_view typeName, const TypeInfo* declared) const {
    return Chooses(declared) ? style.resolveType(typeName, declared) : declared;
}

Box JsonTreeReader::Object(const Json& json, const TypeInfo* declared) const {
    if (!json.is_object()) ThrowCannotRead(json.type_name(), declared);
    auto typeName = json.find(TypeMemberName);
    const TypeInfo* type = typeName == json.end() ? declared : ChosenType(*typeName, declared);
    // This tests the chosen type, so a declared type that cannot be created is still readable when
    // "$type" picks one that can.
    if (!type->IsRegistered() || !type->CanCreate()) ThrowCannotRead(json.type_name(), type);
    Box object = type->CreateInstance();
    const TypeMembers& members = TypeMembers::Of(type);
    for (const auto& [key, item] : json.items()) {
        if (key == TypeMemberName) continue;
        const MemberInfo* member = members.Find(key, style.ignoreCase);
        // Value runs only for a writable match, so an unknown or read-only member cannot raise a
        // conversion error.
        if (member && member->CanWrite()) member->SetValue(object, Value(item, member->ValueType()));
    }
    return object;
}

} // namespace Kestro::Modules::Serialization
