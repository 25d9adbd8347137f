/*
 * Converts between boxed values and nlohmann JSON by two mutually independent recursions.
 * BoxToJson switches on the kind held in the box and hands registered objects to WriteObject,
 * which calls back for each member value. BoxFromJson is steered by the requested TypeInfo
 * instead: it picks a reader for the type's kind, and containers and objects pass their element or
 * member types down. ReadNatural takes over where no specific type is asked for. Mismatches are
 * reported by exceptions, so a failed read yields no partial box.
 */
#include "engine/reflection/BoxJson.h"

#include <limits>
#include <string>

#include <utf8.h>

#include "engine/base/Exceptions.h"
#include "engine/base/TextForm.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Being noreturn, it lets the readers end in this call without a return statement after it.
[[noreturn]] void ThrowCannotRead(const Json& json, const TypeInfo* type) {
    throw InvalidCastException("Cannot read a JSON " + std::string(json.type_name()) + " as type '" + type->FullName() + "'.");
}

// Accepts only JSON integers, so 3.0 is refused for an integer type. The unsigned test must come
// first because is_number_integer is also true for unsigned values, and reading those as int64
// would turn a value above the int64 maximum negative.
template <class I>
Box ReadInteger(const Json& json, const TypeInfo* type) {
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            throw OverflowException("Value was either too large or too small for " + type->FullName() + ".");
        return Box(static_cast<I>(value));
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (value < 0) throw OverflowException("Value was either too large or too small for " + type->FullName() + ".");
            if (static_cast<std::uint64_t>(value) > std::numeric_limits<I>::max())
                throw OverflowException("Value was either too large or too small for " + type->FullName() + ".");
        } else if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max()) {
            throw OverflowException("Value was either too large or too small for " + type->FullName() + ".");
        }
        return Box(static_cast<I>(value));
    }
    ThrowCannotRead(json, type);
}

// Picks the box kind from the JSON value alone and recurses into arrays and objects, whose boxes
// are made without a type argument.
Box ReadNatural(const Json& json) {
    switch (json.type()) {
    case Json::value_t::boolean: return Box(json.get<bool>());
    case Json::value_t::number_integer: {
        auto value = json.get<std::int64_t>();
        // 2147483647 becomes an Int32 box, while 2147483648 becomes Int64.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
            return Box(static_cast<std::int32_t>(value));
        return Box(value);
    }
    case Json::value_t::number_unsigned: {
        auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return Box(static_cast<std::int32_t>(value));
        // Tried in order of width, so only values above 9223372036854775807 stay UInt64.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Box(static_cast<std::int64_t>(value));
        return Box(value);
    }
    case Json::value_t::number_float: return Box(json.get<double>());
    case Json::value_t::string: return Box(json.get<std::string>());
    case Json::value_t::array: {
        std::vector<Box> items;
        for (const auto& item : json) items.push_back(ReadNatural(item));
        return Box::List(std::move(items));
    }
    case Json::value_t::object: {
        std::map<std::string, Box> items;
        for (const auto& [key, item] : json.items()) items.emplace(key, ReadNatural(item));
        return Box::Dictionary(std::move(items));
    }
    // JSON null ends here, as do nlohmann's binary and discarded kinds.
    default: return Box();
    }
}

// Chooses by the C++ type behind the entry, since the built-in types share one TypeKind.
// Conversion is lenient in one direction only: a float or double takes a JSON integer, so 3 reads
// as 3.0.
Box ReadBuiltin(const Json& json, const TypeInfo* type) {
    const std::type_index cpp = type->CppType();
    if (cpp == typeid(bool)) {
        if (!json.is_boolean()) ThrowCannotRead(json, type);
        return Box(json.get<bool>());
    }
    if (cpp == typeid(float) || cpp == typeid(double)) {
        if (!json.is_number()) ThrowCannotRead(json, type);
        if (cpp == typeid(float)) return Box(json.get<float>());
        return Box(json.get<double>());
    }
    if (cpp == typeid(char16_t)) {
        // A value that is not a string gives an empty result, so the single length test below
        // rejects wrong kinds, empty text, longer text and any character that needs a surrogate
        // pair in UTF-16.
        std::u16string units = json.is_string() ? utf8::utf8to16(json.get<std::string>()) : std::u16string();
        if (units.size() != 1) ThrowCannotRead(json, type);
        return Box(units[0]);
    }
    if (cpp == typeid(std::int8_t)) return ReadInteger<std::int8_t>(json, type);
    if (cpp == typeid(std::uint8_t)) return ReadInteger<std::uint8_t>(json, type);
    if (cpp == typeid(std::int16_t)) return ReadInteger<std::int16_t>(json, type);
    if (cpp == typeid(std::uint16_t)) return ReadInteger<std::uint16_t>(json, type);
    if (cpp == typeid(std::int32_t)) return ReadInteger<std::int32_t>(json, type);
    if (cpp == typeid(std::uint32_t)) return ReadInteger<std::uint32_t>(json, type);
    // Where uint64_t is unsigned long, unsigned long long is a distinct type with its own
    // type_index, so both are compared.
    if (cpp == typeid(std::uint64_t) || cpp == typeid(unsigned long long)) return ReadInteger<std::uint64_t>(json, type);
    return ReadInteger<std::int64_t>(json, type);
}

// An unknown name throws, but a number is taken without checking that it has a name. This matches
// BoxToJson, which writes unnamed values as numbers.
Box ReadEnum(const Json& json, const TypeInfo* type) {
    if (json.is_string()) {
        auto name = json.get<std::string>();
        auto value = type->EnumValueOf(name);
        if (!value) throw ArgumentException("Requested value '" + name + "' was not found in " + type->FullName() + ".");
        return Box::Enum(type, *value);
    }
    if (json.is_number_integer()) return Box::Enum(type, json.get<std::int64_t>());
    ThrowCannotRead(json, type);
}

// Members absent from the JSON keep what CreateInstance gave them. An unknown key throws rather
// than being ignored, and the half-filled instance is then dropped.
Box ReadObject(const Json& json, const TypeInfo* type) {
    if (!json.is_object()) ThrowCannotRead(json, type);
    Box object = type->CreateInstance();
    // nlohmann's default object type iterates in key order, not document order, so "alpha" is set
    // before "beta" however the text lists them. Setters must not depend on the written order.
    for (const auto& [key, item] : json.items()) {
        const MemberInfo* member = type->FindSettableMember(key);
        if (!member) throw MissingMemberException("Type '" + type->FullName() + "' has no settable member '" + key + "'.");
        member->SetValue(object, BoxFromJson(item, member->ValueType()));
    }
    return object;
}

// Takes the box as well as the object inside it because the member getters need a box as their
// target.
Json WriteObject(const ObjectValue& object, const Box& box) {
    Json result = Json::object();
    const auto flags = BindingFlags::Instance | BindingFlags::Public;
    for (const FieldInfo* field : object.type->GetFields(flags)) result[field->Name()] = BoxToJson(field->GetValue(box));
    // A read-only property is left out because ReadObject would reject its key on the way back. An
    // indexed one has no single value to write.
    for (const PropertyInfo* property : object.type->GetProperties(flags))
        if (property->CanRead() && property->CanWrite() && property->IndexParameters().empty())
            result[property->Name()] = BoxToJson(property->GetValue(box));
    return result;
}

} // namespace

Json BoxToJson(const Box& box) {
    switch (box.GetKind()) {
    case Box::Kind::Null: return nullptr;
    case Box::Kind::Bool: return box.Get<bool>();
    case Box::Kind::Int8: return box.Get<std::int8_t>();
    case Box::Kind::UInt8: return box.Get<std::uint8_t>();
    case Box::Kind::Int16: return box.Get<std::int16_t>();
    case Box::Kind::UInt16: return box.Get<std::uint16_t>();
    case Box::Kind::Int32: return box.Get<std::int32_t>();
    case Box::Kind::UInt32: return box.Get<std::uint32_t>();
    case Box::Kind::Int64: return box.Get<std::int64_t>();
    case Box::Kind::UInt64: return box.Get<std::uint64_t>();
    case Box::Kind::Char16:
    case Box::Kind::String: return box.ToText();
    case Box::Kind::Float: {
        // Through the shortest text, so 0.1f is written as 0.1 rather than its double widening.
        double widened = 0;
        // The text is parsed as a double because JSON numbers are held in that type. Text that
        // does not parse is written as null.
        if (TryParseDouble(box.ToText(), widened)) return widened;
        return nullptr;
    }
    case Box::Kind::Double: return box.Get<double>();
    case Box::Kind::Enum: {
        const EnumValue& value = box.Get<EnumValue>();
        if (auto name = value.type->EnumName(value.value)) return *name;
        return value.value;
    }
    case Box::Kind::Object: return WriteObject(box.Get<ObjectValue>(), box);
    case Box::Kind::List: {
        Json result = Json::array();
        for (const Box& item : box.Get<ListValue>().items) result.push_back(BoxToJson(item));
        return result;
    }
    case Box::Kind::Dictionary: {
        Json result = Json::object();
        for (const auto& [key, item] : box.Get<DictionaryValue>().items) result[key] = BoxToJson(item);
        return result;
    }
    case Box::Kind::EngineObject:
    case Box::Kind::Other: break;
    }
    const TypeInfo* type = box.Type();
    throw NotSupportedException("A value of type '" + (type ? type->FullName() : std::string("?")) +
                                "' cannot be written as JSON.");
}

Box BoxFromJson(const Json& json, const TypeInfo* type) {
    // Comes before any look at the type, so null is accepted for every type and gives a Null box.
    // Whether that suits the receiver is decided later: BoxTraits turns it into an empty string or
    // vector but throws for arithmetic types.
    if (json.is_null()) return Box();
    if (!type || type == TypeRegistry::Instance().ObjectType()) return ReadNatural(json);
    switch (type->Kind()) {
    case TypeKind::Builtin: return ReadBuiltin(json, type);
    case TypeKind::String:
        if (!json.is_string()) ThrowCannotRead(json, type);
        return Box(json.get<std::string>());
    case TypeKind::Enum: return ReadEnum(json, type);
    case TypeKind::List: {
        if (!json.is_array()) ThrowCannotRead(json, type);
        std::vector<Box> items;
        for (const auto& item : json) items.push_back(BoxFromJson(item, type->ElementType()));
        // Passing the type keeps the declared list type on the box, even when there are no items.
        return Box::List(std::move(items), type);
    }
    case TypeKind::Dictionary: {
        if (!json.is_object()) ThrowCannotRead(json, type);
        std::map<std::string, Box> items;
        for (const auto& [key, item] : json.items()) items.emplace(key, BoxFromJson(item, type->ElementType()));
        return Box::Dictionary(std::move(items), type);
    }
    case TypeKind::Class:
    case TypeKind::Struct:
        // A class that is unregistered or cannot be created leaves the switch and ends in the same
        // cast error as a kind mismatch.
        if (type->IsRegistered() && type->CanCreate()) return ReadObject(json, type);
        break;
    default: break;
    }
    ThrowCannotRead(json, type);
}

} // namespace Engine
