/*
 * Gives fields and properties one common interface on top of the reflection descriptors. The kind
 * of the wrapped member is tested on each access, and a member of another kind, such as a method,
 * ends in ArgumentOutOfRangeException. A binding starts without a target; BindTo stores one, which
 * the overloads without an object argument then use. The static functions build bindings for a
 * whole type or search it for a single member or indexer.
 */
#include "core/reflection/MemberBinding.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Reflection {

using Engine::BindingFlags;
using Engine::Box;
using Engine::MemberTypes;

namespace {

const auto AllMembers = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

} // namespace

// The static_cast is valid only because the member kind is tested first; null tells the caller to
// try the other kind. The wrapped member must not be null, as it is dereferenced here.
const Engine::FieldInfo* MemberBinding::AsField() const {
    return member->MemberType() == MemberTypes::Field ? static_cast<const Engine::FieldInfo*>(member) : nullptr;
}

const Engine::PropertyInfo* MemberBinding::AsProperty() const {
    return member->MemberType() == MemberTypes::Property ? static_cast<const Engine::PropertyInfo*>(member) : nullptr;
}

// Being noreturn, this can end a function that returns a value without a return statement after
// it.
void MemberBinding::ThrowNotFieldOrProperty() {
    throw Engine::ArgumentOutOfRangeException();
}

const Engine::TypeInfo* MemberBinding::ValueType() const {
    if (!AsField() && !AsProperty()) ThrowNotFieldOrProperty();
    return member->ValueType();
}

bool MemberBinding::IsStatic() const {
    if (!AsField() && !AsProperty()) ThrowNotFieldOrProperty();
    return member->IsStatic();
}

// A field has no accessors to ask, so it counts as read-write when it is neither init-only nor
// specially named; a property needs both a getter and a setter.
bool MemberBinding::IsReadWrite() const {
    if (const auto* field = AsField()) return !field->IsInitOnly() && !field->IsSpecialName();
    if (const auto* property = AsProperty()) return property->CanRead() && property->CanWrite();
    ThrowNotFieldOrProperty();
}

void MemberBinding::BindTo(const Box& obj) {
    if (IsStatic()) return;
    // A target cannot be replaced once set. Binding a null box leaves the member unbound, so a
    // later call can still succeed.
    if (!reference.IsNull()) throw Engine::Exception();
    reference = obj;
}

Box MemberBinding::GetValue(const Box& obj) const {
    return GetValue(obj, {});
}

Box MemberBinding::GetValue(const Box& obj, std::span<const Box> index) const {
    if (const auto* property = AsProperty()) return property->GetValue(obj, index);
    if (const auto* field = AsField()) return field->GetValue(obj);
    ThrowNotFieldOrProperty();
}

void MemberBinding::SetValue(const Box& obj, const Box& value) const {
    // The kind is checked up front because the write goes through the base member description
    // rather than a field or property pointer.
    if (!AsField() && !AsProperty()) ThrowNotFieldOrProperty();
    member->SetValue(obj, value);
}

std::vector<MemberBinding> MemberBinding::Generate(const Engine::TypeInfo* type) {
    return Generate(type, MemberTypes::All, AllMembers);
}

std::vector<MemberBinding> MemberBinding::Generate(const Engine::TypeInfo* type, MemberTypes memberTypes) {
    return Generate(type, memberTypes, AllMembers);
}

std::vector<MemberBinding> MemberBinding::Generate(const Engine::TypeInfo* type, BindingFlags bindingFlags) {
    return Generate(type, MemberTypes::All, bindingFlags);
}

std::vector<MemberBinding> MemberBinding::Generate(const Engine::TypeInfo* type, MemberTypes memberTypes,
                                                   BindingFlags bindingFlags) {
    std::vector<MemberBinding> bindings;
    // The two tests are independent, so MemberTypes::All yields both kinds, while a mask with
    // neither bit gives an empty list.
    if (HasAny(memberTypes, MemberTypes::Field))
        for (const auto* field : type->GetFields(bindingFlags)) bindings.emplace_back(field);
    if (HasAny(memberTypes, MemberTypes::Property))
        for (const auto* property : type->GetProperties(bindingFlags)) bindings.emplace_back(property);
    return bindings;
}

// Compares only as many entries as indices has: indices {A} match parameters {A, B}, but indices
// {A, B} do not match {A}. Empty indices match anything.
bool MemberBinding::IndicesMatch(const std::vector<const Engine::TypeInfo*>& parameter,
                                 const std::vector<const Engine::TypeInfo*>& indices) {
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (i >= parameter.size() || parameter[i] != indices[i]) return false;
    return true;
}

MemberBinding MemberBinding::FindIndexer(const Engine::TypeInfo* type, const std::vector<const Engine::TypeInfo*>& indices) {
    for (const auto* property : type->GetProperties(AllMembers)) {
        const auto& parameters = property->IndexParameters();
        // The size test turns the prefix match into an exact one. With empty indices, the first
        // property that takes no index parameters is returned.
        if (parameters.size() == indices.size() && IndicesMatch(parameters, indices)) return MemberBinding(property);
    }
    throw Engine::MissingMemberException("Attempted to access a missing member.");
}

// A field hides a property of the same name when both kinds are requested. Static and non-public
// members are not searched, so they count as missing: null, or an exception if throwOnNull is set.
const Engine::MemberInfo* MemberBinding::FindMember(const std::string& memberName, const Engine::TypeInfo* type,
                                                    MemberTypes memberTypes, bool throwOnNull) {
    const auto publicInstance = BindingFlags::Instance | BindingFlags::Public;
    if (HasAny(memberTypes, MemberTypes::Field))
        if (const auto* field = type->GetField(memberName, publicInstance)) return field;
    if (HasAny(memberTypes, MemberTypes::Property))
        if (const auto* property = type->GetProperty(memberName, publicInstance)) return property;
    if (throwOnNull)
        throw Engine::MissingMemberException("Member '" + type->FullName() + "." + memberName + "' not found.");
    return nullptr;
}

bool MemberBinding::Equals(const MemberBinding* binding, const Engine::MemberInfo* member) {
    // If either side is null, the two are equal only when both are, which also protects the
    // dereference below.
    if (!binding || !member) return !binding && !member;
    return binding->member == member;
}

} // namespace Kestro::Skyrondel::Utility::Reflection
