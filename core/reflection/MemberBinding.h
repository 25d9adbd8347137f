#pragma once
// Late-bound access to one field or property of a registered type, optionally bound to one
// target object.
#include <span>
#include <string>
#include <vector>

#include "core/reflection/AttributeCollection.h"
#include "engine/reflection/Box.h"
#include "engine/reflection/MemberInfo.h"
#include "engine/reflection/ReflectionFlags.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility::Reflection {

class MemberBinding {
public:
    explicit MemberBinding(const Engine::MemberInfo* member) : member(member), attributes(member) {}

    const Engine::MemberInfo* Member() const { return member; }
    const std::string& Name() const { return member->Name(); }
    const Engine::TypeInfo* DeclaringType() const { return member->DeclaringType(); }
    const Engine::TypeInfo* ValueType() const;
    bool IsStatic() const;
    bool IsReadWrite() const;
    bool IsBound() const { return IsStatic() || !reference.IsNull(); }
    const AttributeCollection& Attributes() const { return attributes; }

    // Binds an instance member to its target once; a static member ignores the call.
    void BindTo(const Engine::Box& obj);

    Engine::Box GetValue() const { return GetValue(reference); }
    Engine::Box GetValue(const Engine::Box& obj) const;
    Engine::Box GetValue(std::span<const Engine::Box> index) const { return GetValue(reference, index); }
    // A field ignores the index arguments.
    Engine::Box GetValue(const Engine::Box& obj, std::span<const Engine::Box> index) const;
    void SetValue(const Engine::Box& value) const { SetValue(reference, value); }
    void SetValue(const Engine::Box& obj, const Engine::Box& value) const;

    // One unbound binding per member: fields first, then properties.
    static std::vector<MemberBinding> Generate(const Engine::TypeInfo* type);
    static std::vector<MemberBinding> Generate(const Engine::TypeInfo* type, Engine::MemberTypes memberTypes);
    static std::vector<MemberBinding> Generate(const Engine::TypeInfo* type, Engine::BindingFlags bindingFlags);
    static std::vector<MemberBinding> Generate(const Engine::TypeInfo* type, Engine::MemberTypes memberTypes,
                                               Engine::BindingFlags bindingFlags);

    // The first instance property whose index parameters are exactly `indices`.
    static MemberBinding FindIndexer(const Engine::TypeInfo* type, const std::vector<const Engine::TypeInfo*>& indices);
    static bool IndicesMatch(const std::vector<const Engine::TypeInfo*>& parameter,
                             const std::vector<const Engine::TypeInfo*>& indices);

    // The public instance field, else property, of that name.
    static const Engine::MemberInfo* FindMember(const std::string& memberName, const Engine::TypeInfo* type,
                                                Engine::MemberTypes memberTypes = Engine::MemberTypes::All,
                                                bool throwOnNull = false);

    // Equal when both are null, or when the binding's member is the description.
    static bool Equals(const MemberBinding* binding, const Engine::MemberInfo* member);
    friend bool operator==(const MemberBinding& binding, const Engine::MemberInfo* member) {
        return Equals(&binding, member);
    }

private:
    const Engine::FieldInfo* AsField() const;
    const Engine::PropertyInfo* AsProperty() const;
    [[noreturn]] static void ThrowNotFieldOrProperty();

    const Engine::MemberInfo* member;
    Engine::Box reference;
    AttributeCollection attributes;
};

} // namespace Kestro::Skyrondel::Utility::Reflection
