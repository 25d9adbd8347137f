/*
 * Turns a boxed object into JSON text and fills a boxed object from such text, using the
 * reflection data of its type. Writing starts in WriteObject, which calls WriteValue for each
 * member and is called back by it for nested objects. Reading mirrors this: ReadObjectInto looks
 * up each member's value and ReadValue builds it, coming back to ReadObjectInto for nested classes
 * and structs. Both directions take their members from MembersForFile, so a change there alters
 * what is written and what is accepted. The ordered JSON type keeps insertion order, which is what
 * holds "$type" in first place.
 */
#include "core/serialization/SaveJson.h"

#include "core/serialization/JsonMemberAttributes.h"
#include "core/serialization/JsonNesting.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxJson.h"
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
// Non-public members are asked for too, because JsonPropertyAttribute can bring a private one into
// the file; IsMarkedForFile drops the rest.
constexpr auto AllInstanceMembers =
    Engine::BindingFlags::Instance | Engine::BindingFlags::Public | Engine::BindingFlags::NonPublic;

// A type "A.B" in module "Core" gives "A.B, Core"; with an empty module name it gives just "A.B",
// and a null type gives "object".
std::string TypeMemberText(const TypeInfo* type) {
    if (!type) return "object";
    if (type->ModuleName().empty()) return type->FullName();
    return type->FullName() + ", " + type->ModuleName();
}

// JsonIgnoreAttribute wins over everything else, even over JsonPropertyAttribute on the same
// member. Static members and members that cannot be read are left out as well.
bool IsMarkedForFile(const Engine::MemberInfo& member) {
    if (member.IsStatic() || !member.CanRead() || member.HasAttribute<JsonIgnoreAttribute>()) return false;
    return member.IsPublic() || member.HasAttribute<JsonPropertyAttribute>();
}

// Fields first, then properties, each in registration (declaration) order.
std::vector<const Engine::MemberInfo*> MembersForFile(const TypeInfo* type) {
    // Init-only fields and properties with index parameters are left out: the first are not to be
    // set again after construction, and the second have no single value to store.
    std::vector<const Engine::MemberInfo*> members;
    for (const Engine::FieldInfo* field : type->GetFields(AllInstanceMembers))
        if (!field->IsInitOnly() && IsMarkedForFile(*field)) members.push_back(field);
    for (const Engine::PropertyInfo* property : type->GetProperties(AllInstanceMembers))
        if (property->IndexParameters().empty() && IsMarkedForFile(*property)) members.push_back(property);
    return members;
}

// A member without JsonPropertyAttribute is optional, so a public member that is merely picked up
// by default may be missing from the text.
bool IsRequired(const Engine::MemberInfo& member) {
    auto property = member.GetAttribute<JsonPropertyAttribute>();
    return property && property->Required;
}

// ---- writing ----

Json WriteValue(const Box& value);

Json WriteObject(const Box& object) {
    const TypeInfo* type = object.Type();
    Json json = Json::object();
    // Must come before the members, since the object keeps the order in which keys are added.
    json[TypeMember] = TypeMemberText(type);
    for (const Engine::MemberInfo* member : MembersForFile(type)) json[member->Name()] = WriteValue(member->GetValue(object));
    return json;
}

// Containers and objects here, for the type members; single values as the registry writes
// them, except enums, which the files hold as numbers.
Json WriteValue(const Box& value) {
    switch (value.GetKind()) {
    case Box::Kind::Object: return WriteObject(value);
    // Taken here because the default branch would leave the form of an enum to BoxToJson.
    case Box::Kind::Enum: return value.Get<Engine::EnumValue>().value;
    case Box::Kind::List: {
        // A list is written as a bare array without its type; only objects and dictionaries carry
        // "$type".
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
    default: return Json(Engine::BoxToJson(value));
    }
}

// ---- reading ----

void ReadObjectInto(const Json& json, const Box& target);

// Reports the JSON kind that was found, such as "array" or "string", next to the type that was
// wanted.
[[noreturn]] void ThrowCannotRead(const Json& json, const TypeInfo* type) {
    throw Engine::InvalidCastException("Cannot read a JSON " + std::string(json.type_name()) + " as type '" +
                                       type->FullName() + "'.");
}

// Builds a box of the wanted type from one JSON value. The declared type alone decides what is
// built, and the call repeats itself for list items and dictionary entries with their element
// type.
Box ReadValue(const Json& json, const TypeInfo* type) {
    const TypeInfo* anyValue = Engine::TypeRegistry::Instance().ObjectType();
    // Null becomes an empty box whatever the type is; a required member never gets this far with
    // null, because ReadObjectInto has already thrown.
    if (json.is_null()) return Box();
    // A member typed as any value keeps every whole number as a signed 64-bit integer.
    if (type == anyValue) {
        // With no declared type to follow, arrays become lists and objects become string-keyed
        // dictionaries, whose items are again read as any value. A nested "$type" is dropped by
        // the dictionary branch.
        if (json.is_array()) return ReadValue(json, Engine::TypeOf<std::vector<Box>>());
        if (json.is_object()) return ReadValue(json, Engine::TypeOf<std::map<std::string, Box>>());
        // The parser stores whole numbers of zero or more as unsigned, so they need a range test
        // before the signed read: 7 passes it, -7 skips it, and 9223372036854775808 is one too
        // large and goes on to BoxFromJson.
        if (json.is_number_integer() && (!json.is_number_unsigned() ||
                                         json.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max()))
            return Box(json.get<std::int64_t>());
        return Engine::BoxFromJson(nlohmann::json(json), nullptr);
    }
    switch (type->Kind()) {
    case Engine::TypeKind::List: {
        // Also the wrapped form {"$type": ..., "$values": [...]} that some writers use for lists.
        const Json& array = json.is_object() && json.contains("$values") ? json.at("$values") : json;
        // Tests the unwrapped array but reports the outer value, so an object without "$values" is
        // named as an object in the message.
        if (!array.is_array()) ThrowCannotRead(json, type);
        std::vector<Box> items;
        for (const Json& item : array) items.push_back(ReadValue(item, type->ElementType()));
        return Box::List(std::move(items), type);
    }
    case Engine::TypeKind::Dictionary: {
        if (!json.is_object()) ThrowCannotRead(json, type);
        std::map<std::string, Box> items;
        // The type member is the dictionary's own label, not an entry; without the test it would
        // come back as an extra item.
        for (const auto& [key, item] : json.items())
            if (key != TypeMember) items[key] = ReadValue(item, type->ElementType());
        return Box::Dictionary(std::move(items), type);
    }
    case Engine::TypeKind::Class:
    case Engine::TypeKind::Struct: {
        if (!json.is_object() || !type->IsRegistered() || !type->CanCreate()) ThrowCannotRead(json, type);
        // The new instance starts with whatever CreateInstance gives it, and members absent from
        // the text keep that state.
        Box object = type->CreateInstance();
        ReadObjectInto(json, object);
        return object;
    }
    default: return Engine::BoxFromJson(nlohmann::json(json), type);
    }
}

// Goes through the type's members rather than the JSON keys, which is why unknown keys are passed
// over. Members are set one by one, so a throw leaves those before it already changed.
void ReadObjectInto(const Json& json, const Box& target) {
    for (const Engine::MemberInfo* member : MembersForFile(target.Type())) {
        auto found = json.find(member->Name());
        bool absent = found == json.end();
        // Comes before the CanWrite test, so a required member without a setter must still be
        // present and not null.
        if ((absent || found->is_null()) && IsRequired(*member))
            throw Engine::FormatException(absent ? "Required property '" + member->Name() + "' not found in JSON."
                                                 : "Required property '" + member->Name() + "' expects a value but got null.");
        // A property without a setter is written to the file but passed over here. An optional
        // member that is null receives the empty box.
        if (!absent && member->CanWrite()) member->SetValue(target, ReadValue(*found, member->ValueType()));
    }
}

} // namespace

std::string SaveJson::Write(const Box& object, int indent) {
    // Text outside ASCII is written as it is, not as escapes. The replace handler puts U+FFFD in
    // place of invalid UTF-8, where the library's default would throw and lose the whole save.
    return WriteObject(object).dump(indent, ' ', false, Json::error_handler_t::replace);
}

void SaveJson::Read(std::string_view text, const Box& target) {
    // Checked before parsing, because ReadValue goes one call deeper for each level and the text
    // would otherwise decide how much stack is used.
    if (NestsDeeperThan(text))
        throw Engine::FormatException("The save text nests deeper than " + std::to_string(MaxJsonNesting) + " levels");
    // Every failure of the JSON library (syntax, a number out of range, a value of another
    // kind) is the save text's fault.
    try {
        Json json = Json::parse(text);
        if (!json.is_object()) throw Engine::FormatException("The save text is not a JSON object");
        ReadObjectInto(json, target);
    } catch (const Json::exception& e) {
        // Catches the library's exceptions only; the Engine exceptions thrown while reading pass
        // through unchanged.
        throw Engine::FormatException(std::string("The save text is not valid JSON: ") + e.what());
    }
}

} // namespace Kestro::Skyrondel::Utility::Serialization
