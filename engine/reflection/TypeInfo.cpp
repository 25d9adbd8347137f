/*
 * Answers questions about a type from the data stored in its entry: which members it has, what it
 * converts to, which attributes and enum values it carries and how to make an instance. Member
 * queries share one path: Collect walks the base chain and filters, and the single-name lookups
 * then pick from the list it returns. Conversions follow the interface and base links recursively.
 * The queries only read the entry, so their answers are complete only once registration has filled
 * it. Member lists are built anew on each call and point to members the entries own.
 */
#include "engine/reflection/TypeInfo.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Exceptions.h"
#include "engine/reflection/FlagsAttribute.h"
#include "engine/reflection/ReflectionExceptions.h"

namespace Engine {
namespace {

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter too: tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Methods match on name and parameter types, so overloads do not hide each other; other members
// match on name alone. Names are compared with case here, even when the lookup itself ignores
// case.
bool SameSignature(const MemberInfo* a, const MemberInfo* b) {
    if (a->Name() != b->Name()) return false;
    auto* methodA = dynamic_cast<const MethodInfo*>(a);
    auto* methodB = dynamic_cast<const MethodInfo*>(b);
    return !methodA || !methodB || methodA->ParameterTypes() == methodB->ParameterTypes();
}

// Own members first, then each base's inherited ones; a member hidden by one of the same
// signature already listed is left out.
template <class Member>
std::vector<const Member*> Collect(const TypeInfo* type, BindingFlags flags,
                                   const std::vector<std::unique_ptr<Member>>& (TypeInfo::*declared)() const) {
    std::vector<const Member*> result;
    bool inherited = false;
    for (const TypeInfo* current = type; current; current = current->BaseType()) {
        for (const auto& member : (current->*declared)()) {
            if (!member->Matches(flags)) continue;
            // These checks apply only to members of bases. A type's own members are listed without
            // comparing them to each other.
            if (inherited) {
                if (member->GetVisibility() == Visibility::Private) continue;
                if (member->IsStatic() && !HasAny(flags, BindingFlags::FlattenHierarchy)) continue;
                // Only members already listed can hide one, so a derived member that the flags
                // filtered out leaves the base's visible.
                bool hidden = std::any_of(result.begin(), result.end(),
                    [&](const Member* listed) { return SameSignature(listed, member.get()); });
                if (hidden) continue;
            }
            result.push_back(member.get());
        }
        if (HasAny(flags, BindingFlags::DeclaredOnly)) break;
        inherited = true;
    }
    return result;
}

template <class Member>
const Member* FirstNamed(const std::vector<const Member*>& members, std::string_view name, BindingFlags flags) {
    bool ignoreCase = HasAny(flags, BindingFlags::IgnoreCase);
    for (const Member* member : members)
        if (SameName(member->Name(), name, ignoreCase)) return member;
    return nullptr;
}

} // namespace

TypeInfo::TypeInfo(std::type_index cppType, std::string fullName, TypeKind kind)
    : cppType(cppType), fullName(std::move(fullName)), kind(kind) {}

std::string TypeInfo::Name() const {
    // Searching backwards from the first '<' keeps dots inside template arguments out of the
    // split: "Game.Pool<Game.Ball>" gives "Pool<Game.Ball>". Without a '<', find returns npos and
    // the whole name is searched.
    auto dot = fullName.rfind('.', fullName.find('<'));
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

std::string TypeInfo::Namespace() const {
    // Splits at the same dot as Name, so "Game.Pool<Game.Ball>" gives "Game"; a name without a dot
    // gives an empty string.
    auto dot = fullName.rfind('.', fullName.find('<'));
    return dot == std::string::npos ? std::string() : fullName.substr(0, dot);
}

std::vector<const TypeInfo*> TypeInfo::Interfaces() const {
    std::vector<const TypeInfo*> result;
    for (const auto& link : interfaces) result.push_back(link.type);
    return result;
}

std::vector<const TypeInfo*> TypeInfo::AllInterfaces() const {
    std::vector<const TypeInfo*> result;
    // One interface can be reached by several paths, such as through a declared interface and
    // again through the base. The first place found decides its position.
    auto addOnce = [&result](const TypeInfo* type) {
        if (std::find(result.begin(), result.end(), type) == result.end()) result.push_back(type);
    };
    for (const auto& link : interfaces) {
        addOnce(link.type);
        for (const TypeInfo* extended : link.type->AllInterfaces()) addOnce(extended);
    }
    if (base.type)
        for (const TypeInfo* inherited : base.type->AllInterfaces()) addOnce(inherited);
    return result;
}

bool TypeInfo::IsAssignableTo(const TypeInfo* other) const {
    if (!other) return false;
    if (other == this) return true;
    for (const auto& link : interfaces)
        if (link.type->IsAssignableTo(other)) return true;
    return base.type && base.type->IsAssignableTo(other);
}

// Follows the links as IsAssignableTo does, but applies each upcast on the way, since a base or
// interface part may lie at another address within the object. A link without an upcast cannot be
// followed, so a type can be assignable to a target and still give null here.
void* TypeInfo::CastPointer(void* pointer, const TypeInfo* target) const {
    if (!pointer || !target) return nullptr;
    if (target == this) return pointer;
    for (const auto& link : interfaces)
        if (link.upcast)
            if (void* found = link.type->CastPointer(link.upcast(pointer), target)) return found;
    if (base.type && base.upcast) return base.type->CastPointer(base.upcast(pointer), target);
    return nullptr;
}

Engine::Object* TypeInfo::AsEngineObject(void* pointer) const {
    return engineObjectCast && pointer ? engineObjectCast(pointer) : nullptr;
}

std::vector<const FieldInfo*> TypeInfo::GetFields(BindingFlags flags) const {
    return Collect(this, flags, &TypeInfo::DeclaredFields);
}

std::vector<const PropertyInfo*> TypeInfo::GetProperties(BindingFlags flags) const {
    return Collect(this, flags, &TypeInfo::DeclaredProperties);
}

std::vector<const MethodInfo*> TypeInfo::GetMethods(BindingFlags flags) const {
    return Collect(this, flags, &TypeInfo::DeclaredMethods);
}

const FieldInfo* TypeInfo::GetField(std::string_view name, BindingFlags flags) const {
    // The type's own members come first in the list, so they win over a base's when several names
    // match without case.
    return FirstNamed(GetFields(flags), name, flags);
}

const PropertyInfo* TypeInfo::GetProperty(std::string_view name, BindingFlags flags) const {
    return FirstNamed(GetProperties(flags), name, flags);
}

std::vector<const EventInfo*> TypeInfo::GetEvents(BindingFlags flags) const {
    return Collect(this, flags, &TypeInfo::DeclaredEvents);
}

const EventInfo* TypeInfo::GetEvent(std::string_view name, BindingFlags flags) const {
    return FirstNamed(GetEvents(flags), name, flags);
}

// Reads on after the first match to detect overloads. An override with the same parameter types is
// no conflict, because Collect has already dropped the base's method. With IgnoreCase, names that
// differ only in case do conflict.
const MethodInfo* TypeInfo::GetMethod(std::string_view name, BindingFlags flags) const {
    const bool ignoreCase = HasAny(flags, BindingFlags::IgnoreCase);
    const MethodInfo* found = nullptr;
    for (const MethodInfo* method : GetMethods(flags)) {
        if (!SameName(method->Name(), name, ignoreCase)) continue;
        if (found) throw AmbiguousMatchException();
        found = method;
    }
    return found;
}

// Fields are tried before properties, and a field that cannot be written falls through to a
// property of the same name. Private members of bases are not found, because Collect leaves them
// out.
const MemberInfo* TypeInfo::FindSettableMember(std::string_view name) const {
    const auto flags = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;
    if (const FieldInfo* field = GetField(name, flags); field && field->CanWrite()) return field;
    if (const PropertyInfo* property = GetProperty(name, flags);
        property && property->CanWrite() && property->IndexParameters().empty())
        return property;
    return nullptr;
}

// Own attributes come first, then those of each base, nearest first. Repeats are kept, so the same
// attribute class on a type and its base appears twice, and a search from the front meets the
// type's own first.
AttributeList TypeInfo::GetAttributes(bool inherit) const {
    AttributeList result = attributes;
    if (!inherit) return result;
    for (const TypeInfo* current = base.type; current; current = current->base.type) {
        for (const auto& attribute : current->attributes) {
            const TypeInfo* attributeType = attribute->Type();
            // Asking with inherit false returns before this loop, so the lookup does not walk the
            // bases of the attribute class. An attribute class without a usage declaration counts
            // as inherited.
            auto usage = attributeType ? attributeType->GetAttribute<AttributeUsageAttribute>(false) : nullptr;
            if (!usage || usage->Inherited) result.push_back(attribute);
        }
    }
    return result;
}

std::vector<std::int64_t> TypeInfo::EnumNumbersAscending() const {
    std::vector<std::int64_t> numbers;
    for (const auto& entry : enumValues) numbers.push_back(entry.second);
    std::sort(numbers.begin(), numbers.end());
    // std::unique removes only neighbouring repeats, so the sort must come first: 2, 0, 2 becomes
    // 0, 2, 2 and then 0, 2.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

bool TypeInfo::IsFlagsEnum() const { return IsEnum() && FindAttribute<FlagsAttribute>(attributes) != nullptr; }

std::optional<std::string> TypeInfo::EnumName(std::int64_t value) const {
    // When several names share a number, the first registered one is returned. A combination of
    // flags has a name only if that exact number was declared.
    for (const auto& [name, number] : enumValues)
        if (number == value) return name;
    return std::nullopt;
}

std::optional<std::int64_t> TypeInfo::EnumValueOf(std::string_view name, bool ignoreCase) const {
    for (const auto& [entry, number] : enumValues)
        if (SameName(entry, name, ignoreCase)) return number;
    return std::nullopt;
}

Box TypeInfo::CreateInstance() const {
    if (!factory) throw MissingMemberException("No parameterless constructor defined for type '" + fullName + "'.");
    return factory();
}

Box TypeInfo::DefaultValue() const {
    // A value type without a factory also gets an empty box, where CreateInstance would throw.
    return valueType && factory ? factory() : Box();
}

} // namespace Engine
