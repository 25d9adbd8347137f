#pragma once
// The attributes of one member, asked by attribute type.
#include <memory>

#include "engine/reflection/MemberInfo.h"

namespace Kestro::Skyrondel::Utility::Reflection {

class AttributeCollection {
public:
    explicit AttributeCollection(const Engine::MemberInfo* member) : member(member) {}

    // The member's attribute of type T (or derived from it), or null.
    template <class T>
    std::shared_ptr<const T> Get() const {
        return member ? member->GetAttribute<T>() : nullptr;
    }
    template <class T>
    bool Contains() const {
        return Get<T>() != nullptr;
    }
    template <class T>
    bool TryGet(std::shared_ptr<const T>& attribute) const {
        attribute = Get<T>();
        return attribute != nullptr;
    }

private:
    const Engine::MemberInfo* member;
};

} // namespace Kestro::Skyrondel::Utility::Reflection
