/*
 * Ties a C++ type to its registry entry and its boxed form at compile time. TypeOf strips handles
 * and asks the registry for the entry, which TypeSeed fills with a kind, a base and callbacks.
 * ToBox and Box::As both dispatch to the BoxTraits specialisation for the type, and containers
 * recurse into the traits of their elements. Conversions out of a box are strict: a kind or type
 * that does not fit ends in ThrowInvalidCast, while handles, optionals, strings and containers
 * also accept a null box.
 */
#pragma once
// From C++ types to registry entries (TypeOf<T>) and between C++ values and boxes
// (BoxTraits<T>). Every handle type is specialised here, Engine::Ref<T> included: TypeOf and
// BoxTraits are inline templates, so a specialisation that only some translation units see
// gives one type two meanings, and which one a build uses depends on inlining.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/Box.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ComponentKind.h"
#include "engine/scene/Ref.h"

namespace Engine {

// A handle's registry type is the type it refers to: a field of std::shared_ptr<Paddle>
// has the value type Paddle.
template <class T>
struct HandleTarget {
    using type = T;
};
// Strips one layer only. TypeOf applies it again to the result, so
// std::optional<std::shared_ptr<T>> still ends at T.
template <class T>
struct HandleTarget<std::shared_ptr<T>> {
    using type = T;
};
template <class T>
struct HandleTarget<std::optional<T>> {
    using type = T;
};
template <class T>
struct HandleTarget<Ref<T>> {
    using type = T;
};

std::string DemangledName(std::type_index type);
[[noreturn]] void ThrowInvalidCast(const Box& from, const TypeInfo* to);

// Declared ahead of its definition because TypeSeed and TypeOf use each other.
template <class T>
const TypeInfo* TypeOf();

// Only maps keyed by std::string qualify, matching the string keys of a dictionary box. A map with
// another key type is treated as an ordinary class.
template <class T>
struct IsStringMap : std::false_type {};
template <class V>
struct IsStringMap<std::map<std::string, V>> : std::true_type {};
template <class V>
struct IsStringMap<std::unordered_map<std::string, V>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

// Storage of T holds the value the registry describes (not a handle to it), and T can be
// made and copied in place.
template <class T>
concept StorableInPlace = std::is_same_v<typename HandleTarget<T>::type, T> && std::is_default_constructible_v<T> &&
                          std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T> && !std::is_polymorphic_v<T>;

// Fills a fresh entry for T: its kind, default names, roots, element type and factory.
template <class T>
struct TypeSeed {
    // Calls TypeOf for element and underlying types, so the registry's Entry is entered again
    // while this entry is being filled. TypeOf<T> for T itself may appear only inside the
    // callbacks, which run later: calling it directly here would re-enter the initialisation of
    // its static variable.
    static void Fill(TypeInfo& type) {
        auto& registry = TypeRegistry::Instance();
        // bool and char16_t are integral types too, so they must be tested before the general
        // integer case. That case builds the name from sign and width: a four-byte signed type
        // becomes "int32", and long and long long share "int64" where both have eight bytes.
        if constexpr (std::is_same_v<T, bool>) type.fullName = "bool";
        else if constexpr (std::is_same_v<T, char16_t>) type.fullName = "char16";
        else if constexpr (std::is_same_v<T, float>) type.fullName = "float";
        else if constexpr (std::is_same_v<T, double>) type.fullName = "double";
        else if constexpr (std::is_integral_v<T>)
            type.fullName = std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
        if constexpr (std::is_arithmetic_v<T>) {
            type.kind = TypeKind::Builtin;
            type.valueType = true;
            type.base.type = registry.ValueTypeBase();
            type.factory = [] { return Box(T{}); };
        } else if constexpr (std::is_same_v<T, std::string>) {
            type.fullName = "string";
            type.kind = TypeKind::String;
            type.base.type = registry.ObjectType();
        } else if constexpr (std::is_enum_v<T>) {
            type.kind = TypeKind::Enum;
            type.valueType = true;
            type.base.type = registry.EnumBase();
            // For an enum, the element type slot holds the underlying integer type.
            type.elementType = TypeOf<std::underlying_type_t<T>>();
            // Starts at 0 even if no enumerator has that value.
            type.factory = [] { return Box::Enum(TypeOf<T>(), 0); };
        } else if constexpr (IsVector<T>::value) {
            type.elementType = TypeOf<typename T::value_type>();
            // The element's entry must exist first because its name is part of this one:
            // std::vector<std::vector<float>> becomes "List<List<float>>".
            type.fullName = "List<" + type.elementType->FullName() + ">";
            type.kind = TypeKind::List;
            type.base.type = registry.ObjectType();
            type.factory = [] { return Box::List({}, TypeOf<T>()); };
        } else if constexpr (IsStringMap<T>::value) {
            type.elementType = TypeOf<typename T::mapped_type>();
            type.fullName = "Dictionary<string, " + type.elementType->FullName() + ">";
            type.kind = TypeKind::Dictionary;
            type.base.type = registry.ObjectType();
            type.factory = [] { return Box::Dictionary({}, TypeOf<T>()); };
        } else if constexpr (std::is_class_v<T>) {
            // Until registered: a plain copyable record counts as a value type.
            type.valueType = std::is_copy_constructible_v<T> && !std::is_polymorphic_v<T>;
            type.base.type = type.valueType ? registry.ValueTypeBase() : registry.ObjectType();
            // Types that fail this test get no factory here. The others are made as Other boxes,
            // the form BoxTraits gives an unregistered record.
            if constexpr (std::is_default_constructible_v<T> && std::is_copy_constructible_v<T> &&
                          !std::is_polymorphic_v<T>)
                type.factory = [] { return Box::Other(std::any(T{}), TypeOf<T>()); };
        }
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            // The incoming pointer must be the address of a T. Going through T* lets the compiler
            // adjust it when Object is not the first base, which a direct cast from void* could
            // not do.
            type.engineObjectCast = [](void* p) -> Engine::Object* { return static_cast<T*>(p); };
            type.instanceTest = [](const Engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
            type.componentType = IsComponentKind<T>::value;
        }
        // These callbacks write straight into memory that already holds a live T. Handles are left
        // out because their storage is not the value the entry describes, and polymorphic types
        // because assignment could slice them.
        if constexpr (StorableInPlace<T>) {
            // The conversion finishes before the assignment starts, so a box that does not fit
            // throws and leaves the old value in place.
            type.storage.assign = [](void* place, const Box& value) { *static_cast<T*>(place) = value.As<T>(); };
            type.storage.reset = [](void* place) { *static_cast<T*>(place) = T(); };
            if constexpr (IsVector<T>::value) {
                using Item = typename T::value_type;
                // std::vector<bool> packs its items into bits and has no bool object whose address
                // could be returned. For other items the returned pointer holds only until the
                // vector next reallocates.
                if constexpr (StorableInPlace<Item> && !std::is_same_v<Item, bool>)
                    type.storage.append = [](void* list) -> void* { return &static_cast<T*>(list)->emplace_back(); };
            }
        }
    }
};

// Const, volatile and references are dropped before the lookup, so const T& and T share one entry.
template <class T>
const TypeInfo* TypeOf() {
    using Target = typename HandleTarget<std::remove_cvref_t<T>>::type;
    if constexpr (!std::is_same_v<Target, std::remove_cvref_t<T>>) {
        return TypeOf<Target>();
    } else if constexpr (std::is_same_v<Target, Box>) {
        // A Box can hold anything, so its declared type is the root object type, which also makes
        // BoxFromJson read it in natural form.
        return TypeRegistry::Instance().ObjectType();
    } else {
        // The static runs the lookup once for this instantiation, and the language makes that
        // first initialisation thread-safe. Later calls just return the pointer, so the entry has
        // to stay at a fixed address.
        static const TypeInfo* const type = &TypeRegistry::Instance().Entry(typeid(Target), &TypeSeed<Target>::Fill);
        return type;
    }
}

// The registered entry of an object's dynamic type; the entry of T when that type is not
// registered.
template <class T>
const TypeInfo* DynamicTypeOf(const T& object) {
    // typeid looks at the actual object only for a polymorphic type. For others it would give the
    // static type, which TypeOf already covers.
    if constexpr (std::is_polymorphic_v<T>) {
        const TypeInfo* dynamicType = TypeRegistry::Instance().Find(typeid(object));
        if (dynamicType && dynamicType->IsRegistered()) return dynamicType;
    }
    return TypeOf<T>();
}

// The generic case: a registered record or class travels as a boxed copy (in the recycling
// pool: code that reads and writes a colour by reflection each frame reuses one block),
// anything else as an opaque value.
template <class T>
struct BoxTraits {
    static Box ToBox(const T& value) {
        const TypeInfo* type = TypeOf<T>();
        // Registration is checked at each call, so the same type can be boxed as Other before it
        // is registered and as Object afterwards. FromBox therefore accepts both forms.
        if (type->IsRegistered()) return Box::Object(RecyclingPool::MakeShared<T>(value), type);
        return Box::Other(std::any(value), type);
    }
    static T FromBox(const Box& box) {
        if (box.GetKind() == Box::Kind::Other) {
            // The pointer form of any_cast returns null on a mismatch instead of throwing, and it
            // needs exactly T.
            if (const T* held = std::any_cast<T>(&box.Get<OtherValue>().value)) return *held;
        } else if (box.GetKind() == Box::Kind::Object) {
            const ObjectValue& object = box.Get<ObjectValue>();
            // CastPointer works from the boxed type to T, so a box of a registered derived type
            // can be read as its base. The result is a copy.
            if (void* p = object.type->CastPointer(object.pointer.get(), TypeOf<T>())) return *static_cast<T*>(p);
        }
        ThrowInvalidCast(box, TypeOf<T>());
    }
};

template <>
struct BoxTraits<Box> {
    static Box ToBox(const Box& value) { return value; }
    static Box FromBox(const Box& box) { return box; }
};

// Reading requires the same stored kind and never converts between widths: an Int32 box read as
// int64 or float throws, even where the value would fit.
template <class T>
    requires std::is_arithmetic_v<T>
struct BoxTraits<T> {
    // The stored alternative: long long and long share the 64-bit kinds.
    using Stored = std::conditional_t<std::is_same_v<T, bool> || std::is_same_v<T, char16_t> ||
                                          std::is_floating_point_v<T>,
        T,
        std::conditional_t<std::is_signed_v<T>,
            std::conditional_t<sizeof(T) == 1, std::int8_t,
                std::conditional_t<sizeof(T) == 2, std::int16_t,
                    std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>>>,
            std::conditional_t<sizeof(T) == 1, std::uint8_t,
                std::conditional_t<sizeof(T) == 2, std::uint16_t,
                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>>>;
    static Box ToBox(T value) { return Box(static_cast<Stored>(value)); }
    static T FromBox(const Box& box) {
        // A default value is boxed just to learn which kind Stored maps to, so no separate table
        // of kinds has to be kept in step.
        if (box.GetKind() == Box(Stored{}).GetKind()) return static_cast<T>(box.Get<Stored>());
        ThrowInvalidCast(box, TypeOf<T>());
    }
};

template <>
struct BoxTraits<std::string> {
    static Box ToBox(const std::string& value) { return Box(value); }
    static std::string FromBox(const Box& box) {
        // Null reads as an empty string, so the difference between the two is lost on the way
        // back.
        if (box.IsNull()) return {};
        if (box.GetKind() == Box::Kind::String) return box.Get<std::string>();
        ThrowInvalidCast(box, TypeOf<std::string>());
    }
};

template <class T>
    requires std::is_enum_v<T>
struct BoxTraits<T> {
    static Box ToBox(T value) { return Box::Enum(TypeOf<T>(), static_cast<std::int64_t>(value)); }
    static T FromBox(const Box& box) {
        // Entries are compared by address, so a value of another enum is refused even if the
        // numbers agree. A plain integer box and a null box are refused as well.
        if (box.GetKind() == Box::Kind::Enum && box.Get<EnumValue>().type == TypeOf<T>())
            return static_cast<T>(box.Get<EnumValue>().value);
        ThrowInvalidCast(box, TypeOf<T>());
    }
};

// Keeps identity: the pointer read back refers to the boxed object itself and shares its
// ownership, unlike the generic case, which copies.
template <class T>
struct BoxTraits<std::shared_ptr<T>> {
    static Box ToBox(const std::shared_ptr<T>& value) { return Box::FromShared(value); }
    static std::shared_ptr<T> FromBox(const Box& box) {
        using Plain = std::remove_const_t<T>;
        if (box.IsNull()) return nullptr;
        if (box.GetKind() == Box::Kind::Object) {
            const ObjectValue& object = box.Get<ObjectValue>();
            // The aliasing constructor keeps the box's ownership count while pointing at the Plain
            // part, whose address may differ from that of the whole object.
            if (void* p = object.type->CastPointer(object.pointer.get(), TypeOf<Plain>()))
                return std::shared_ptr<T>(object.pointer, static_cast<Plain*>(p));
            // Second attempt for engine objects when the registry's cast finds no path: the C++
            // dynamic_cast relies on the real class hierarchy, not on registered bases.
            if constexpr (std::is_base_of_v<Engine::Object, Plain>) {
                if (Engine::Object* engineObject = object.type->AsEngineObject(object.pointer.get()))
                    if (auto* p = dynamic_cast<Plain*>(engineObject)) return std::shared_ptr<T>(object.pointer, p);
            }
        }
        if constexpr (std::is_base_of_v<Engine::Object, Plain>) {
            if (box.GetKind() == Box::Kind::EngineObject) {
                const auto& engineObject = box.Get<std::shared_ptr<Engine::Object>>();
                if (auto typed = std::dynamic_pointer_cast<Plain>(engineObject)) return typed;
            }
        }
        ThrowInvalidCast(box, TypeOf<Plain>());
    }
};

// A Ref<T> takes an engine object reference box; an object that is not a T fails with
// InvalidCastException.
template <class T>
struct BoxTraits<Ref<T>> {
    static Box ToBox(const Ref<T>& ref) {
        T* target = ref.Get();
        if (!target) return Box();
        Object* object;
        // When T derives from Object the conversion is known at compile time. Otherwise T may be
        // an interface, and only a dynamic_cast can cross from it to the Object part. The
        // const_cast allows T to be const.
        if constexpr (std::is_base_of_v<Object, T>) object = const_cast<Object*>(static_cast<const Object*>(target));
        else object = dynamic_cast<Object*>(target);
        return Box::EngineObject(object->shared_from_this());
    }
    static Ref<T> FromBox(const Box& box) {
        if (box.IsNull()) return {};
        Object* object = nullptr;
        // Engine objects can arrive in either of two box kinds, so both are reduced to an Object
        // pointer before the one type test below.
        if (box.GetKind() == Box::Kind::EngineObject) object = box.Get<std::shared_ptr<Object>>().get();
        else if (box.GetKind() == Box::Kind::Object) {
            const ObjectValue& value = box.Get<ObjectValue>();
            object = value.type->AsEngineObject(value.pointer.get());
        }
        if (object) {
            if (T* typed = dynamic_cast<T*>(object)) return Ref<T>(typed);
        }
        ThrowInvalidCast(box, TypeOf<T>());
    }
};

// Null stands for nullopt. An optional that holds a null shared_ptr also boxes to null, so it
// comes back as nullopt.
template <class T>
struct BoxTraits<std::optional<T>> {
    static Box ToBox(const std::optional<T>& value) { return value ? BoxTraits<T>::ToBox(*value) : Box(); }
    static std::optional<T> FromBox(const Box& box) {
        if (box.IsNull()) return std::nullopt;
        return BoxTraits<T>::FromBox(box);
    }
};

// Converts item by item into a new vector, so later changes to the box's list do not reach it. One
// item that does not fit throws for the whole list.
template <class E>
struct BoxTraits<std::vector<E>> {
    static Box ToBox(const std::vector<E>& value) {
        std::vector<Box> items;
        items.reserve(value.size());
        for (const auto& item : value) items.push_back(BoxTraits<E>::ToBox(item));
        return Box::List(std::move(items), TypeOf<std::vector<E>>());
    }
    static std::vector<E> FromBox(const Box& box) {
        if (box.IsNull()) return {};
        if (box.GetKind() != Box::Kind::List) ThrowInvalidCast(box, TypeOf<std::vector<E>>());
        std::vector<E> result;
        for (const Box& item : box.Get<ListValue>().items) result.push_back(BoxTraits<E>::FromBox(item));
        return result;
    }
};

// The box stores its items in a std::map, so an unordered map loses its own iteration order when
// boxed.
template <class M>
    requires IsStringMap<M>::value
struct BoxTraits<M> {
    static Box ToBox(const M& value) {
        std::map<std::string, Box> items;
        for (const auto& [key, item] : value) items.emplace(key, BoxTraits<typename M::mapped_type>::ToBox(item));
        return Box::Dictionary(std::move(items), TypeOf<M>());
    }
    static M FromBox(const Box& box) {
        if (box.IsNull()) return {};
        if (box.GetKind() != Box::Kind::Dictionary) ThrowInvalidCast(box, TypeOf<M>());
        M result;
        for (const auto& [key, item] : box.Get<DictionaryValue>().items)
            result.emplace(key, BoxTraits<typename M::mapped_type>::FromBox(item));
        return result;
    }
};

template <class T>
Box ToBox(const T& value) {
    return BoxTraits<T>::ToBox(value);
}

// A box that refers to an object owned elsewhere, without sharing its ownership: valid only
// while the object lives. For reflective access to an object held by reference.
template <class T>
Box BorrowedBox(T& object) {
    using Plain = std::remove_const_t<T>;
    // The aliasing constructor with an empty owner gives a pointer that is not null but has no
    // reference count. FromShared tests the pointer, not the owner, so it accepts it, and nothing
    // is deleted when the box goes away.
    return Box::FromShared(std::shared_ptr<Plain>(std::shared_ptr<void>(), const_cast<Plain*>(&object)));
}

template <class T>
T Box::As() const {
    return BoxTraits<T>::FromBox(*this);
}

template <class T>
Box Box::FromShared(const std::shared_ptr<T>& pointer) {
    using Plain = std::remove_const_t<T>;
    if (!pointer) return Box();
    Plain* plain = const_cast<Plain*>(pointer.get());
    // Boxes under the most derived registered type, so members of a derived class are reachable
    // through a base pointer. Without a registered dynamic type, the static type is used.
    if constexpr (std::is_polymorphic_v<Plain>) {
        const TypeInfo* dynamicType = TypeRegistry::Instance().Find(typeid(*plain));
        if (dynamicType && dynamicType->IsRegistered())
            return Box::Object(std::shared_ptr<void>(pointer, dynamic_cast<void*>(plain)), dynamicType);
    }
    return Box::Object(std::shared_ptr<void>(pointer, plain), TypeOf<Plain>());
}

} // namespace Engine
