#pragma once
// A type-tagged value as reflection reads and writes it. The box keeps the exact kind: a
// 32-bit and a 64-bit integer are different kinds, and an enum keeps its enum type. Objects
// of registered types travel as a shared pointer to the most-derived registered type, so a
// member of any base can be reached from it (see TypeInfo::CastPointer).
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/Object.h"

namespace Engine {

class TypeInfo;
class Box;

struct EnumValue {
    const TypeInfo* type;
    std::int64_t value;
};

struct ObjectValue {
    std::shared_ptr<void> pointer; // points at an instance of exactly `type`
    const TypeInfo* type;
};

struct ListValue {
    std::vector<Box> items;
    const TypeInfo* type; // the list type, or null when unknown
};

struct DictionaryValue {
    std::map<std::string, Box> items;
    const TypeInfo* type;
};

struct OtherValue {
    std::any value;
    const TypeInfo* type;
};

class Box {
public:
    // Index order of the stored alternatives.
    enum class Kind : std::uint8_t {
        Null, Bool, Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Char16, Float, Double,
        String, Enum, Object, EngineObject, List, Dictionary, Other,
    };

    Box() = default;
    Box(std::nullptr_t) {}
    Box(bool value) : value(value) {}
    Box(std::int8_t value) : value(value) {}
    Box(std::uint8_t value) : value(value) {}
    Box(std::int16_t value) : value(value) {}
    Box(std::uint16_t value) : value(value) {}
    Box(std::int32_t value) : value(value) {}
    Box(std::uint32_t value) : value(value) {}
    Box(std::int64_t value) : value(value) {}
    Box(std::uint64_t value) : value(value) {}
    Box(long long value) : value(static_cast<std::int64_t>(value)) {}
    Box(unsigned long long value) : value(static_cast<std::uint64_t>(value)) {}
    Box(char16_t value) : value(value) {}
    Box(float value) : value(value) {}
    Box(double value) : value(value) {}
    Box(std::string value) : value(std::move(value)) {}
    Box(std::string_view value) : value(std::string(value)) {}
    Box(const char* value) : value(std::string(value)) {}

    static Box Enum(const TypeInfo* type, std::int64_t value);
    static Box Object(std::shared_ptr<void> pointer, const TypeInfo* type);
    // Boxes a shared object under its most-derived registered type.
    template <class T>
    static Box FromShared(const std::shared_ptr<T>& pointer);
    static Box EngineObject(std::shared_ptr<Engine::Object> pointer);
    static Box List(std::vector<Box> items, const TypeInfo* listType = nullptr);
    static Box Dictionary(std::map<std::string, Box> items, const TypeInfo* dictionaryType = nullptr);
    static Box Other(std::any value, const TypeInfo* type);

    Kind GetKind() const { return static_cast<Kind>(value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    // The type of the held value: a built-in type, the enum type, the object's type; null
    // for an empty box.
    const TypeInfo* Type() const;

    // Direct access to the stored alternative; throws InvalidCastException on another kind.
    template <class V>
    const V& Get() const;

    // Converts to a C++ type through BoxTraits (BoxTraits.h).
    template <class T>
    T As() const;

    // The invariant text form: "True"/"False", shortest floats, enum value names, an
    // object's type name; empty for null.
    std::string ToText() const;

    friend bool operator==(const Box& a, const Box& b);

private:
    using Storage = std::variant<std::monostate, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
        std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, char16_t, float, double, std::string, EnumValue,
        ObjectValue, std::shared_ptr<Engine::Object>, ListValue, DictionaryValue, OtherValue>;
    Storage value;

    [[noreturn]] void ThrowWrongKind(const char* wanted) const;
};

std::string KindName(Box::Kind kind);

template <class V>
const V& Box::Get() const {
    if (const V* held = std::get_if<V>(&value)) return *held;
    ThrowWrongKind(typeid(V).name());
}

} // namespace Engine
