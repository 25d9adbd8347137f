#pragma once
// The run-time description of one type: its names, code module, base and interfaces, members,
// attributes, enum values and a factory. Entries are made on first mention (TypeOf<T>) and
// completed by the type's registration (TypeBuilder.h); the registry owns them for the whole
// run, so pointers to them stay valid.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflection/Attribute.h"
#include "engine/reflection/Box.h"
#include "engine/reflection/MemberInfo.h"
#include "engine/reflection/ReflectionFlags.h"

namespace Engine {

enum class TypeKind : std::uint8_t { Class, Struct, Interface, Enum, Builtin, String, List, Dictionary, Opaque };

class TypeInfo {
public:
    TypeInfo(std::type_index cppType, std::string fullName, TypeKind kind);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& FullName() const { return fullName; }
    // The last dot-separated part of the full name, and everything before it.
    std::string Name() const;
    std::string Namespace() const;
    const std::string& ModuleName() const { return moduleName; }
    std::type_index CppType() const { return cppType; }
    TypeKind Kind() const { return kind; }
    bool IsRegistered() const { return registered; }
    bool IsValueType() const { return valueType; }
    bool IsInterface() const { return kind == TypeKind::Interface; }
    bool IsEnum() const { return kind == TypeKind::Enum; }
    bool IsAbstract() const { return abstract; }
    bool IsSealed() const { return sealed; }
    // Whether instances derive from Engine::Object (components, scene objects, assets).
    bool IsEngineObject() const { return engineObjectCast != nullptr; }
    // Whether the type is Engine::Component or derives from it.
    bool IsComponentType() const { return componentType; }
    // Whether the engine object is an instance of this type (false for null and for types
    // that are not engine object types).
    bool IsInstanceOfType(const Engine::Object* object) const { return object && instanceTest && instanceTest(object); }

    const TypeInfo* BaseType() const { return base.type; }
    // Directly declared interfaces, in registration order.
    std::vector<const TypeInfo*> Interfaces() const;
    // Every interface the type implements, without repeats: each declared one followed by
    // the interfaces it extends, then those of the base chain.
    std::vector<const TypeInfo*> AllInterfaces() const;
    // A list's element type or a dictionary's value type.
    const TypeInfo* ElementType() const { return elementType; }
    const TypeInfo* UnderlyingType() const { return elementType; }

    // The same type, a base in the chain, or an interface implemented anywhere on it.
    bool IsAssignableTo(const TypeInfo* other) const;
    // Converts a pointer to an instance of this type into one to `target` (a base or an
    // interface); null when `target` is not one of them.
    void* CastPointer(void* pointer, const TypeInfo* target) const;
    Engine::Object* AsEngineObject(void* pointer) const;

    const std::vector<std::unique_ptr<FieldInfo>>& DeclaredFields() const { return fields; }
    const std::vector<std::unique_ptr<PropertyInfo>>& DeclaredProperties() const { return properties; }
    const std::vector<std::unique_ptr<MethodInfo>>& DeclaredMethods() const { return methods; }
    const std::vector<std::unique_ptr<EventInfo>>& DeclaredEvents() const { return events; }
    // Members that pass the filter: this type's own in registration order, then (unless
    // DeclaredOnly) the public and protected instance members of each base, nearest first,
    // a name already listed hiding the base's member. Static members of bases only with
    // FlattenHierarchy.
    std::vector<const FieldInfo*> GetFields(BindingFlags flags) const;
    std::vector<const PropertyInfo*> GetProperties(BindingFlags flags) const;
    std::vector<const MethodInfo*> GetMethods(BindingFlags flags) const;
    std::vector<const EventInfo*> GetEvents(BindingFlags flags) const;
    // The first member of the name that passes the filter (IgnoreCase compares ASCII
    // letters without case), or null.
    const FieldInfo* GetField(std::string_view name, BindingFlags flags) const;
    const PropertyInfo* GetProperty(std::string_view name, BindingFlags flags) const;
    const EventInfo* GetEvent(std::string_view name, BindingFlags flags) const;
    // The one method of the name that passes the filter, or null; AmbiguousMatchException
    // when several do (overloads).
    const MethodInfo* GetMethod(std::string_view name, BindingFlags flags) const;
    // The instance field or writable property a scene description sets by this name (any
    // visibility, inherited ones included), or null.
    const MemberInfo* FindSettableMember(std::string_view name) const;

    const AttributeList& Attributes() const { return attributes; }
    // The class's attributes, with (when `inherit`) those of its bases whose usage says
    // they are inherited.
    AttributeList GetAttributes(bool inherit = true) const;
    template <class A>
    std::shared_ptr<const A> GetAttribute(bool inherit = true) const {
        return FindAttribute<A>(GetAttributes(inherit));
    }

    const std::vector<std::pair<std::string, std::int64_t>>& EnumValues() const { return enumValues; }
    std::optional<std::string> EnumName(std::int64_t value) const;
    // The first value of the name, in registration order; ignoreCase compares ASCII letters.
    std::optional<std::int64_t> EnumValueOf(std::string_view name, bool ignoreCase = false) const;
    // The distinct declared values, ascending.
    std::vector<std::int64_t> EnumNumbersAscending() const;
    // Whether the enumeration itself (not a base) carries FlagsAttribute.
    bool IsFlagsEnum() const;

    bool CanCreate() const { return factory != nullptr; }
    // A new default-constructed instance; throws MissingMemberException when the type has
    // no parameterless constructor.
    Box CreateInstance() const;
    // A value type's default (zero, or a default-constructed instance); null otherwise.
    Box DefaultValue() const;

    struct BaseLink {
        const TypeInfo* type = nullptr;
        void* (*upcast)(void*) = nullptr;
    };

    // Writing into storage that holds exactly this C++ type (such as a field's own memory),
    // for readers that fill objects in place instead of boxing every value. Each is null
    // where the type does not offer it.
    struct Storage {
        void (*assign)(void* place, const Box& value) = nullptr; // converts as a field's setter does
        void (*reset)(void* place) = nullptr;                    // a fresh default; a list emptied
        void* (*append)(void* list) = nullptr;                   // a list's new default item
    };
    const Storage& InPlace() const { return storage; }

private:
    friend class TypeRegistry;
    template <class>
    friend class TypeBuilder;
    template <class>
    friend struct TypeSeed;

    std::type_index cppType;
    std::string fullName;
    std::string moduleName;
    TypeKind kind;
    bool registered = false;
    bool valueType = false;
    bool abstract = false;
    bool sealed = false;
    BaseLink base;
    std::vector<BaseLink> interfaces;
    const TypeInfo* elementType = nullptr;
    Engine::Object* (*engineObjectCast)(void*) = nullptr;
    bool (*instanceTest)(const Engine::Object*) = nullptr;
    bool componentType = false;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::vector<std::unique_ptr<PropertyInfo>> properties;
    std::vector<std::unique_ptr<MethodInfo>> methods;
    std::vector<std::unique_ptr<EventInfo>> events;
    AttributeList attributes;
    std::vector<std::pair<std::string, std::int64_t>> enumValues;
    std::function<Box()> factory;
    Storage storage;
};

} // namespace Engine
