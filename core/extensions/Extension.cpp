/*
 * Walk and HashValue call each other: Walk folds an object's members, and HashValue hashes one
 * value, going back to Walk when that value is an object. Both pass along one visited set, created
 * afresh for each public call, which is what ends cycles. HashValue reports what it cannot hash by
 * throwing, and Walk catches that for each member, so such a failure reaches the caller only when
 * the value given to GetHash is itself the cause.
 */
#include "core/extensions/Extension.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ObsoleteAttribute.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"

#include <cstdint>
#include <functional>
#include <typeinfo>

namespace Kestro::Skyrondel::Extensions {
namespace {
using Engine::Box;
using Engine::BindingFlags;

template <class T>
int Fold(const T& value) {
    const std::size_t h = std::hash<T>{}(value);
    // Mixes the upper 32 bits into the lower before narrowing, so they still count:
    // 0x0000000100000002 gives 2 ^ 1 = 3.
    return static_cast<int>(static_cast<std::uint32_t>(h ^ (static_cast<std::uint64_t>(h) >> 32)));
}

// The object a box holds, with its registered type; null when it holds none.
std::pair<const void*, const Engine::TypeInfo*> HeldObject(const Box& box) {
    if (box.GetKind() == Box::Kind::Object) {
        const auto& object = box.Get<Engine::ObjectValue>();
        return {object.pointer.get(), object.type};
    }
    if (box.GetKind() == Box::Kind::EngineObject) {
        const auto& object = box.Get<std::shared_ptr<Engine::Object>>();
        // The null test comes first because the type lookup dereferences the pointer.
        if (object) return {object.get(), Engine::TypeRegistry::Instance().Find(typeid(*object))};
    }
    return {nullptr, nullptr};
}

constexpr BindingFlags PublicMembers = BindingFlags::Public | BindingFlags::Instance | BindingFlags::Static;
} // namespace

int Extension::DeepHash(const Box& obj, const std::vector<std::string>&) {
    Visited visited;
    return Walk(obj, visited);
}

int Extension::GetHash(const Box& value, const Engine::TypeInfo*) {
    Visited visited;
    return HashValue(value, visited);
}

int Extension::Walk(const Box& obj, Visited& visited) {
    auto [pointer, type] = HeldObject(obj);
    // Marked as visited before its members are read, so a member leading back here gets 0. The
    // mark is not removed afterwards: an object shared by two members is folded in once.
    if (!pointer || !type || !visited.insert(pointer).second) return 0;
    int hash = 0;
    auto fold = [&](const Engine::MemberInfo& member) {
        if (member.HasAttribute<Engine::ObsoleteAttribute>()) return;
        try {
            // XOR combines the members, so hashes 6 and 3 give 5. If reading or hashing throws,
            // hash keeps its earlier value; a null member is passed by this way, since HashValue
            // throws for it.
            hash ^= HashValue(member.GetValue(obj), visited);
        } catch (...) {
            // A member that cannot be read or hashed is passed by.
        }
    };
    for (const auto* field : type->GetFields(PublicMembers)) fold(*field);
    for (const auto* property : type->GetProperties(PublicMembers))
        if (property->IndexParameters().empty()) fold(*property);
    return hash;
}

int Extension::HashValue(const Box& value, Visited& visited) {
    switch (value.GetKind()) {
    case Box::Kind::Null: throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    case Box::Kind::Bool: return Fold(value.Get<bool>());
    case Box::Kind::Int8: return Fold(value.Get<std::int8_t>());
    case Box::Kind::UInt8: return Fold(value.Get<std::uint8_t>());
    case Box::Kind::Int16: return Fold(value.Get<std::int16_t>());
    case Box::Kind::UInt16: return Fold(value.Get<std::uint16_t>());
    case Box::Kind::Int32: return Fold(value.Get<std::int32_t>());
    case Box::Kind::UInt32: return Fold(value.Get<std::uint32_t>());
    case Box::Kind::Int64: return Fold(value.Get<std::int64_t>());
    case Box::Kind::UInt64: return Fold(value.Get<std::uint64_t>());
    // Hashed as its number, so it matches a UInt16 of the same value.
    case Box::Kind::Char16: return Fold(static_cast<std::uint16_t>(value.Get<char16_t>()));
    case Box::Kind::Float: return Fold(value.Get<float>());
    case Box::Kind::Double: return Fold(value.Get<double>());
    case Box::Kind::String: return Fold(value.Get<std::string>());
    // Only the number counts, not which enum type it belongs to.
    case Box::Kind::Enum: return Fold(value.Get<Engine::EnumValue>().value);
    case Box::Kind::List: return Fold(value.Get<Engine::ListValue>().items.size());
    case Box::Kind::Dictionary: return Fold(value.Get<Engine::DictionaryValue>().items.size());
    case Box::Kind::Object:
    // An object box with an empty pointer gives 0 here, unlike a Null box, which throws.
    case Box::Kind::EngineObject: return Walk(value, visited);
    case Box::Kind::Other: break;
    }
    throw Engine::NotSupportedException("The value's type has no hash.");
}

} // namespace Kestro::Skyrondel::Extensions
