#pragma once
// Descriptions of the registered members of a type: fields, properties (with optional get
// and set accessors and index parameters) and late-bound methods. Values go in and out as
// boxes; the target object is a box of a registered object (or an engine object reference).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/reflection/Attribute.h"
#include "engine/reflection/Box.h"
#include "engine/reflection/ReflectionFlags.h"

namespace Engine {

class TypeInfo;

class MemberInfo {
public:
    virtual ~MemberInfo() = default;

    MemberTypes MemberType() const { return memberType; }
    const std::string& Name() const { return name; }
    const TypeInfo* DeclaringType() const { return declaringType; }
    Visibility GetVisibility() const { return visibility; }
    bool IsPublic() const { return visibility == Visibility::Public; }
    virtual bool IsStatic() const = 0;
    // Whether the member passes a filter of Instance/Static and Public/NonPublic.
    bool Matches(BindingFlags flags) const;

    const AttributeList& Attributes() const { return attributes; }
    template <class A>
    std::shared_ptr<const A> GetAttribute() const { return FindAttribute<A>(attributes); }
    template <class A>
    bool HasAttribute() const { return GetAttribute<A>() != nullptr; }

    // Fields and properties: the declared type and reading/writing on a target. A static
    // member ignores the target.
    virtual const TypeInfo* ValueType() const { return nullptr; }
    virtual bool CanRead() const { return false; }
    virtual bool CanWrite() const { return false; }
    virtual Box GetValue(const Box& target) const;
    virtual void SetValue(const Box& target, const Box& value) const;

protected:
    MemberInfo(MemberTypes memberType, std::string name, const TypeInfo* declaringType)
        : memberType(memberType), name(std::move(name)), declaringType(declaringType) {}
    // The target as a pointer to the declaring type; null for a static member. Throws when
    // an instance member has no target or one of an unrelated type.
    void* TargetPointer(const Box& target) const;

private:
    template <class>
    friend class TypeBuilder;
    MemberTypes memberType;
    std::string name;
    const TypeInfo* declaringType;
    Visibility visibility = Visibility::Public;
    AttributeList attributes;
};

class FieldInfo : public MemberInfo {
public:
    using Getter = std::function<Box(void*)>;
    using Setter = std::function<void(void*, const Box&)>;

    FieldInfo(std::string name, const TypeInfo* declaringType, const TypeInfo* valueType, bool isStatic,
              Getter getter, Setter setter);

    bool IsStatic() const override { return isStatic; }
    // A field that is only set while its object is made (a const member).
    bool IsInitOnly() const { return isInitOnly; }
    bool IsSpecialName() const { return isSpecialName; }
    const TypeInfo* ValueType() const override { return valueType; }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return !isInitOnly && setter != nullptr; }
    Box GetValue(const Box& target) const override;
    void SetValue(const Box& target, const Box& value) const override;
    // The field's own storage in an object of the declaring type, holding exactly its value
    // type (see TypeInfo::InPlace); null for a field that offers none (a handle such as a
    // shared pointer, a field that cannot be set, a static one).
    void* Place(void* object) const { return place ? place(object) : nullptr; }
    bool HasPlace() const { return place != nullptr; }

private:
    template <class>
    friend class TypeBuilder;
    const TypeInfo* valueType;
    bool isStatic;
    std::function<void*(void*)> place;
    bool isInitOnly = false;
    bool isSpecialName = false;
    Getter getter;
    Setter setter;
};

class PropertyInfo : public MemberInfo {
public:
    using Getter = std::function<Box(void*, std::span<const Box>)>;
    using Setter = std::function<void(void*, std::span<const Box>, const Box&)>;

    PropertyInfo(std::string name, const TypeInfo* declaringType, const TypeInfo* valueType, bool isStatic,
                 std::vector<const TypeInfo*> indexParameters, Getter getter, Setter setter);

    bool IsStatic() const override { return isStatic; }
    const TypeInfo* ValueType() const override { return valueType; }
    bool CanRead() const override { return getter != nullptr; }
    bool CanWrite() const override { return setter != nullptr; }
    const std::vector<const TypeInfo*>& IndexParameters() const { return indexParameters; }
    Box GetValue(const Box& target) const override { return GetValue(target, {}); }
    void SetValue(const Box& target, const Box& value) const override { SetValue(target, value, {}); }
    Box GetValue(const Box& target, std::span<const Box> index) const;
    void SetValue(const Box& target, const Box& value, std::span<const Box> index) const;

private:
    void CheckIndexCount(std::span<const Box> index) const;
    const TypeInfo* valueType;
    bool isStatic;
    std::vector<const TypeInfo*> indexParameters;
    Getter getter;
    Setter setter;
};

class MethodInfo : public MemberInfo {
public:
    using Invoker = std::function<Box(void*, std::span<const Box>)>;

    MethodInfo(std::string name, const TypeInfo* declaringType, const TypeInfo* returnType, bool isStatic,
               std::vector<const TypeInfo*> parameterTypes, Invoker invoker);

    bool IsStatic() const override { return isStatic; }
    const TypeInfo* ReturnType() const { return returnType; }
    const std::vector<const TypeInfo*>& ParameterTypes() const { return parameterTypes; }
    std::size_t ParameterCount() const { return parameterTypes.size(); }
    // Calls the method; a void method returns a null box. A generic definition cannot be
    // called (InvalidOperationException): call one of its instantiations.
    Box Invoke(const Box& target, std::span<const Box> arguments = {}) const;

    // A generic method is registered as a definition holding the instantiations the code
    // uses; only those exist at run time.
    bool IsGenericMethodDefinition() const { return genericArity > 0; }
    std::size_t GenericArity() const { return genericArity; }
    // The registered instantiation for these type arguments. ArgumentException for a wrong
    // number of them, NotSupportedException for a combination that was not registered,
    // InvalidOperationException on a method that is not a generic definition.
    const MethodInfo* MakeGenericMethod(const std::vector<const TypeInfo*>& typeArguments) const;
    const std::vector<const TypeInfo*>& GenericArguments() const { return genericArguments; }

private:
    template <class>
    friend class TypeBuilder;
    const TypeInfo* returnType;
    bool isStatic;
    std::vector<const TypeInfo*> parameterTypes;
    Invoker invoker;
    std::size_t genericArity = 0;
    std::vector<const TypeInfo*> genericArguments;
    std::vector<std::unique_ptr<MethodInfo>> instantiations;
};

// An event a type declares, reached by name. Handlers receive the event's arguments boxed.
// A multicast event (an Engine::Event) keeps every handler; a single-listener slot keeps
// the last one added.
class EventInfo : public MemberInfo {
public:
    using Handler = std::function<void(std::span<const Box>)>;
    using Adder = std::function<EventToken(void*, Handler)>;
    using Remover = std::function<bool(void*, EventToken)>;

    EventInfo(std::string name, const TypeInfo* declaringType, bool isStatic, bool isMulticast,
              std::vector<const TypeInfo*> parameterTypes, Adder adder, Remover remover);

    bool IsStatic() const override { return isStatic; }
    bool IsMulticast() const { return isMulticast; }
    const std::vector<const TypeInfo*>& ParameterTypes() const { return parameterTypes; }
    EventToken AddHandler(const Box& target, Handler handler) const;
    // False when no handler has this token.
    bool RemoveHandler(const Box& target, EventToken token) const;

private:
    bool isStatic;
    bool isMulticast;
    std::vector<const TypeInfo*> parameterTypes;
    Adder adder;
    Remover remover;
};

} // namespace Engine
