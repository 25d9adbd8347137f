#include "core/serialization/SaveJson.h"

#include "core/extensions/BytesExtensions.h"
#include "core/extensions/StringExtensions.h"
#include "core/serialization/JsonMemberAttributes.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextForm.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Kestro::Skyrondel::Utility::Serialization {

namespace {

using Json = nlohmann::ordered_json;
using Engine::Box;
using Engine::TypeInfo;

constexpr const char* TypeMember = "$type";
constexpr auto AllInstanceMembers =
    Engine::BindingFlags::Instance | Engine::BindingFlags::Public | Engine::BindingFlags::NonPublic;

std::string TypeMemberText(const TypeInfo* type) {
    if (!type) return "object";
    if (type->ModuleName().empty()) return type->FullName();
    return type->FullName() + ", " + type->ModuleName();
}

bool IsMarkedForFile(const Engine::MemberInfo& member) {
    if (member.IsStatic() || !member.CanRead() || member.HasAttribute<JsonIgnoreAttribute>()) return false;
    return member.IsPublic() || member.HasAttribute<JsonPropertyAttribute>();
}

// Fields first, then properties, each in registration (declaration) order.
std::vector<const Engine::MemberInfo*> MembersForFile(const TypeInfo* type) {
    std::vector<const Engine::MemberInfo*> members;
    for (const Engine::FieldInfo* field : type->GetFields(AllInstanceMembers))
        if (!field->IsInitOnly() && IsMarkedForFile(*field)) members.push_back(field);
    for (const Engine::PropertyInfo* property : type->GetProperties(AllInstanceMembers))
        if (property->IndexParameters().empty() && IsMarkedForFile(*property)) members.push_back(property);
    return members;
}

bool IsRequired(const Engine::MemberInfo& member) {
    auto property = member.GetAttribute<JsonPropertyAttribute>();
    return property && property->Required;
}

// ---- writing ----

Json WriteValue(const Box& value);

Json WriteObject(const Box& object) {
    const TypeInfo* type = object.Type();
    Json json = Json::object();
    json[TypeMember] = TypeMemberText(type);
    for (const Engine::MemberInfo* member : MembersForFile(type)) json[member->Name()] = WriteValue(member->GetValue(object));
    return json;
}

Json WriteValue(const Box& value) {
    switch (value.GetKind()) {
    case Box::Kind::Null: return nullptr;
    case Box::Kind::Bool: return value.Get<bool>();
    case Box::Kind::Int8: return value.Get<std::int8_t>();
    case Box::Kind::UInt8: return value.Get<std::uint8_t>();
    case Box::Kind::Int16: return value.Get<std::int16_t>();
    case Box::Kind::UInt16: return value.Get<std::uint16_t>();
    case Box::Kind::Int32: return value.Get<std::int32_t>();
    case Box::Kind::UInt32: return value.Get<std::uint32_t>();
    case Box::Kind::Int64: return value.Get<std::int64_t>();
    case Box::Kind::UInt64: return value.Get<std::uint64_t>();
    case Box::Kind::Char16: {
        char16_t unit = value.Get<char16_t>();
        std::uint8_t bytes[2] = {static_cast<std::uint8_t>(unit & 0xFF), static_cast<std::uint8_t>(unit >> 8)};
        return Kestro::Extensions::BytesExtensions::GetString(bytes);
    }
    case Box::Kind::Float: {
        // The shortest text of the float, so 0.1f is written 0.1 and not as its double.
        double shortest = 0;
        Engine::TryParseDouble(Engine::ToText(value.Get<float>()), shortest);
        return shortest;
    }
    case Box::Kind::Double: return value.Get<double>();
    case Box::Kind::String: return value.Get<std::string>();
    case Box::Kind::Enum: return value.Get<Engine::EnumValue>().value;
    case Box::Kind::Object: return WriteObject(value);
    case Box::Kind::List: {
        Json array = Json::array();
        for (const Box& item : value.Get<Engine::ListValue>().items) array.push_back(WriteValue(item));
        return array;
    }
    case Box::Kind::Dictionary: {
        const Engine::DictionaryValue& dictionary = value.Get<Engine::DictionaryValue>();
        Json json = Json::object();
        json[TypeMember] = TypeMemberText(dictionary.type);
        for (const auto& [key, item] : dictionary.items) json[key] = WriteValue(item);
        return json;
    }
    default:
        throw Engine::NotSupportedException("A value of kind " + Engine::KindName(value.GetKind()) +
                                            " cannot be written to a save file");
    }
}

// ---- reading ----

[[noreturn]] void ThrowMismatch(const Json& json, const TypeInfo* type) {
    throw Engine::FormatException("Error converting value " + json.dump(-1, ' ', false, Json::error_handler_t::replace) +
                                  " to type '" + type->FullName() + "'");
}

template <class T>
Box ReadInteger(const Json& json, const TypeInfo* type) {
    if (!json.is_number_integer()) ThrowMismatch(json, type);
    bool fits = json.is_number_unsigned()
                    ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                    : json.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                          (std::is_unsigned_v<T> || json.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<T>::max()));
    if (!fits) throw Engine::OverflowException("Value was either too large or too small for " + type->FullName() + ".");
    return Box(json.get<T>());
}

Box ReadValue(const Json& json, const TypeInfo* type);
void ReadObjectInto(const Json& json, const Box& target);

// A member typed as any value: numbers, booleans and texts as the JSON holds them (whole
// numbers as signed 64-bit), arrays as lists and objects as dictionaries.
Box ReadUntyped(const Json& json) {
    const TypeInfo* any = Engine::TypeRegistry::Instance().ObjectType();
    switch (json.type()) {
    case Json::value_t::null: return Box();
    case Json::value_t::boolean: return Box(json.get<bool>());
    case Json::value_t::number_integer: return Box(json.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        if (json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Box(json.get<std::int64_t>());
        return Box(json.get<std::uint64_t>());
    case Json::value_t::number_float: return Box(json.get<double>());
    case Json::value_t::string: return Box(json.get<std::string>());
    case Json::value_t::array: return ReadValue(json, Engine::TypeOf<std::vector<Box>>());
    default: return ReadValue(json, Engine::TypeOf<std::map<std::string, Box>>());
    }
}

Box ReadBuiltin(const Json& json, const TypeInfo* type) {
    if (type == Engine::TypeOf<bool>()) {
        if (!json.is_boolean()) ThrowMismatch(json, type);
        return Box(json.get<bool>());
    }
    if (type == Engine::TypeOf<float>() || type == Engine::TypeOf<double>()) {
        if (!json.is_number()) ThrowMismatch(json, type);
        if (type == Engine::TypeOf<float>()) return Box(json.get<float>());
        return Box(json.get<double>());
    }
    if (type == Engine::TypeOf<char16_t>()) {
        if (!json.is_string()) ThrowMismatch(json, type);
        std::vector<std::uint8_t> unit = Kestro::Extensions::StringExtensions::GetBytes(json.get<std::string>());
        if (unit.size() != 2) ThrowMismatch(json, type);
        return Box(static_cast<char16_t>(unit[0] | unit[1] << 8));
    }
    if (type == Engine::TypeOf<std::int8_t>()) return ReadInteger<std::int8_t>(json, type);
    if (type == Engine::TypeOf<std::uint8_t>()) return ReadInteger<std::uint8_t>(json, type);
    if (type == Engine::TypeOf<std::int16_t>()) return ReadInteger<std::int16_t>(json, type);
    if (type == Engine::TypeOf<std::uint16_t>()) return ReadInteger<std::uint16_t>(json, type);
    if (type == Engine::TypeOf<std::int32_t>()) return ReadInteger<std::int32_t>(json, type);
    if (type == Engine::TypeOf<std::uint32_t>()) return ReadInteger<std::uint32_t>(json, type);
    if (type == Engine::TypeOf<std::int64_t>()) return ReadInteger<std::int64_t>(json, type);
    if (type == Engine::TypeOf<std::uint64_t>()) return ReadInteger<std::uint64_t>(json, type);
    ThrowMismatch(json, type);
}

Box ReadValue(const Json& json, const TypeInfo* type) {
    if (type == Engine::TypeRegistry::Instance().ObjectType()) return ReadUntyped(json);
    if (json.is_null()) {
        if (type->IsValueType()) ThrowMismatch(json, type);
        return Box();
    }
    switch (type->Kind()) {
    case Engine::TypeKind::Builtin: return ReadBuiltin(json, type);
    case Engine::TypeKind::String:
        if (!json.is_string()) ThrowMismatch(json, type);
        return Box(json.get<std::string>());
    case Engine::TypeKind::Enum:
        if (!json.is_number_integer()) ThrowMismatch(json, type);
        return Box::Enum(type, json.get<std::int64_t>());
    case Engine::TypeKind::List: {
        // Also the wrapped form {"$type": ..., "$values": [...]} some writers use for lists.
        const Json& array = json.is_object() && json.contains("$values") ? json.at("$values") : json;
        if (!array.is_array()) ThrowMismatch(json, type);
        std::vector<Box> items;
        for (const Json& item : array) items.push_back(ReadValue(item, type->ElementType()));
        return Box::List(std::move(items), type);
    }
    case Engine::TypeKind::Dictionary: {
        if (!json.is_object()) ThrowMismatch(json, type);
        std::map<std::string, Box> items;
        for (const auto& [key, item] : json.items())
            if (key != TypeMember) items[key] = ReadValue(item, type->ElementType());
        return Box::Dictionary(std::move(items), type);
    }
    default: {
        if (!json.is_object() || !type->CanCreate()) ThrowMismatch(json, type);
        Box object = type->CreateInstance();
        ReadObjectInto(json, object);
        return object;
    }
    }
}

void ReadObjectInto(const Json& json, const Box& target) {
    for (const Engine::MemberInfo* member : MembersForFile(target.Type())) {
        auto found = json.find(member->Name());
        if (found == json.end() || found->is_null()) {
            if (IsRequired(*member))
                throw Engine::FormatException(found == json.end()
                                                  ? "Required property '" + member->Name() + "' not found in JSON."
                                                  : "Required property '" + member->Name() + "' expects a value but got null.");
            if (found == json.end()) continue;
        }
        if (member->CanWrite()) member->SetValue(target, ReadValue(*found, member->ValueType()));
    }
}

} // namespace

std::string SaveJson::Write(const Box& object) {
    return WriteObject(object).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void SaveJson::Read(std::string_view text, const Box& target) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw Engine::FormatException(std::string("The save text is not valid JSON: ") + e.what());
    }
    if (!json.is_object()) throw Engine::FormatException("The save text is not a JSON object");
    ReadObjectInto(json, target);
}

} // namespace Kestro::Skyrondel::Utility::Serialization
