/*
 * Builds boxes for the kinds that need more than a plain value, and answers questions about any
 * box: its type, its text and its equality with another. The variant's index is the Kind, so the
 * switch in Type(), the visitors and the name table all depend on the same order of alternatives.
 * A new kind has to be added to the enum, the storage and the table at the same position, and
 * given a case in Type().
 */
#include "engine/reflection/Box.h"

#include <utf8.h>

#include "engine/base/Exceptions.h"
#include "engine/base/TextForm.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine {

Box Box::Enum(const TypeInfo* type, std::int64_t value) {
    Box box;
    box.value = EnumValue{type, value};
    return box;
}

Box Box::Object(std::shared_ptr<void> pointer, const TypeInfo* type) {
    Box box;
    // A null pointer leaves the box empty and drops the type, so IsNull() is true and Type() gives
    // null.
    if (pointer) box.value = ObjectValue{std::move(pointer), type};
    return box;
}

Box Box::EngineObject(std::shared_ptr<Engine::Object> pointer) {
    Box box;
    // Type() and ToText() dereference the held pointer without a test, so a null one must not be
    // stored.
    if (pointer) box.value = std::move(pointer);
    return box;
}

Box Box::List(std::vector<Box> items, const TypeInfo* listType) {
    Box box;
    box.value = ListValue{std::move(items), listType};
    return box;
}

Box Box::Dictionary(std::map<std::string, Box> items, const TypeInfo* dictionaryType) {
    Box box;
    box.value = DictionaryValue{std::move(items), dictionaryType};
    return box;
}

Box Box::Other(std::any value, const TypeInfo* type) {
    Box box;
    box.value = OtherValue{std::move(value), type};
    return box;
}

const TypeInfo* Box::Type() const {
    switch (GetKind()) {
    case Kind::Null: return nullptr;
    case Kind::Bool: return TypeOf<bool>();
    case Kind::Int8: return TypeOf<std::int8_t>();
    case Kind::UInt8: return TypeOf<std::uint8_t>();
    case Kind::Int16: return TypeOf<std::int16_t>();
    case Kind::UInt16: return TypeOf<std::uint16_t>();
    case Kind::Int32: return TypeOf<std::int32_t>();
    case Kind::UInt32: return TypeOf<std::uint32_t>();
    case Kind::Int64: return TypeOf<std::int64_t>();
    case Kind::UInt64: return TypeOf<std::uint64_t>();
    case Kind::Char16: return TypeOf<char16_t>();
    case Kind::Float: return TypeOf<float>();
    case Kind::Double: return TypeOf<double>();
    case Kind::String: return TypeOf<std::string>();
    case Kind::Enum: return std::get<EnumValue>(value).type;
    case Kind::Object: return std::get<ObjectValue>(value).type;
    case Kind::EngineObject: {
        const auto& object = std::get<std::shared_ptr<Engine::Object>>(value);
        // Looks up the object's dynamic type; an object of an unregistered class is reported as
        // the base Object type.
        const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*object));
        return type ? type : TypeOf<Engine::Object>();
    }
    case Kind::List: {
        const TypeInfo* type = std::get<ListValue>(value).type;
        // A list boxed without a type is reported as a plain list of boxes.
        return type ? type : TypeOf<std::vector<Box>>();
    }
    case Kind::Dictionary: {
        const TypeInfo* type = std::get<DictionaryValue>(value).type;
        return type ? type : TypeOf<std::map<std::string, Box>>();
    }
    case Kind::Other: return std::get<OtherValue>(value).type;
    }
    return nullptr;
}

std::string Box::ToText() const {
    return std::visit(
        [this](const auto& held) -> std::string {
            using V = std::decay_t<decltype(held)>;
            // The order of the branches matters: char16_t is an arithmetic type too, so it must be
            // caught before the numeric branch. Otherwise a boxed 'A' would be treated as the
            // number 65 and not as the text "A".
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, char16_t>) {
                std::u16string unit(1, held);
                return utf8::utf16to8(unit);
            } else if constexpr (std::is_arithmetic_v<V>) {
                return Engine::ToText(held);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<V, EnumValue>) {
                // A value without a name in the enum is written as its number. The enum type must
                // not be null here.
                if (auto name = held.type->EnumName(held.value)) return *name;
                return std::to_string(held.value);
            } else if constexpr (std::is_same_v<V, std::shared_ptr<Engine::Object>>) {
                return held->Name();
            } else {
                // Objects, lists, dictionaries and opaque values show their type's name, not their
                // contents; without a type the text is empty.
                const TypeInfo* type = Type();
                return type ? type->FullName() : std::string();
            }
        },
        value);
}

bool operator==(const Box& a, const Box& b) {
    // No conversion takes place: a 32-bit 1 and a 64-bit 1 are unequal.
    if (a.GetKind() != b.GetKind()) return false;
    return std::visit(
        [&b](const auto& left) -> bool {
            using V = std::decay_t<decltype(left)>;
            // Equal kinds mean the same alternative, so this get finds its type.
            const V& right = std::get<V>(b.value);
            // Objects are equal by identity, not by content. Lists and dictionaries compare their
            // items and ignore the declared type. A list holding an opaque value is therefore
            // unequal even to itself, as is one holding a NaN.
            if constexpr (std::is_same_v<V, std::monostate>) return true;
            else if constexpr (std::is_same_v<V, EnumValue>) return left.type == right.type && left.value == right.value;
            else if constexpr (std::is_same_v<V, ObjectValue>) return left.pointer == right.pointer;
            else if constexpr (std::is_same_v<V, ListValue> || std::is_same_v<V, DictionaryValue>) return left.items == right.items;
            else if constexpr (std::is_same_v<V, OtherValue>) return false; // opaque values have no equality
            else return left == right;
        },
        a.value);
}

std::string KindName(Box::Kind kind) {
    // Indexed by the enum's value, so the names must stay in the order of Kind.
    static const char* const names[] = {"Null", "Bool", "Int8", "UInt8", "Int16", "UInt16", "Int32", "UInt32",
        "Int64", "UInt64", "Char16", "Float", "Double", "String", "Enum", "Object", "EngineObject", "List",
        "Dictionary", "Other"};
    return names[static_cast<std::size_t>(kind)];
}

void Box::ThrowWrongKind(const char*) const {
    throw InvalidCastException("Specified cast is not valid: the box holds " + KindName(GetKind()) + ".");
}

} // namespace Engine
