#pragma once
// Typed annotations registered with a reflected class or member. An attribute class derives
// from Attribute and is itself registered, so its full name and its usage declaration (an
// AttributeUsageAttribute on the attribute class) are known at run time.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/ReflectionFlags.h"

namespace Engine {

class TypeInfo;

class Attribute {
public:
    virtual ~Attribute() = default;
    // The registered type of this attribute object (its dynamic type).
    const TypeInfo* Type() const;
    std::string TypeName() const;
};

using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

// Where an attribute class may be placed, whether one target may carry several, and
// whether a class's attribute is also seen on its derived classes.
class AttributeUsageAttribute : public Attribute {
public:
    explicit AttributeUsageAttribute(AttributeTargets validOn, bool allowMultiple = false, bool inherited = true)
        : ValidOn(validOn), AllowMultiple(allowMultiple), Inherited(inherited) {}
    AttributeTargets ValidOn;
    bool AllowMultiple;
    bool Inherited;
};

// The first attribute of kind A (A itself or derived from it), or null.
template <class A>
std::shared_ptr<const A> FindAttribute(const AttributeList& attributes) {
    for (const auto& attribute : attributes)
        if (auto typed = std::dynamic_pointer_cast<const A>(attribute)) return typed;
    return nullptr;
}

template <class A>
std::vector<std::shared_ptr<const A>> FindAttributes(const AttributeList& attributes) {
    std::vector<std::shared_ptr<const A>> found;
    for (const auto& attribute : attributes)
        if (auto typed = std::dynamic_pointer_cast<const A>(attribute)) found.push_back(std::move(typed));
    return found;
}

} // namespace Engine
