/*
 * Implements reflective access to fields, properties, methods and events. Each access turns the
 * target box into a raw pointer to the declaring type with TargetPointer and passes it to a stored
 * callback that does the typed work. The callbacks trust that pointer, so the type check happens
 * here before they run. Static members skip the check and receive a null pointer.
 */
#include "engine/reflection/MemberInfo.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine {
namespace {

const char* KindWord(MemberTypes kind) {
    if (kind == MemberTypes::Field) return "field";
    if (kind == MemberTypes::Property) return "property";
    if (kind == MemberTypes::Event) return "event";
    return "method";
}

} // namespace

// Both halves must match, so flags that name only Public select nothing: Instance or Static has to
// be given as well.
bool MemberInfo::Matches(BindingFlags flags) const {
    bool staticOk = IsStatic() ? HasAny(flags, BindingFlags::Static) : HasAny(flags, BindingFlags::Instance);
    bool visibilityOk = IsPublic() ? HasAny(flags, BindingFlags::Public) : HasAny(flags, BindingFlags::NonPublic);
    return staticOk && visibilityOk;
}

// Fallback for members that carry no value.
Box MemberInfo::GetValue(const Box&) const {
    throw NotSupportedException("The " + std::string(KindWord(memberType)) + " '" + name + "' has no value.");
}

void MemberInfo::SetValue(const Box&, const Box&) const {
    throw NotSupportedException("The " + std::string(KindWord(memberType)) + " '" + name + "' has no value.");
}

// Returns the address of the declaringType part of the target, which may differ from the start of
// the object. Null is returned only for static members; for the others, failure always throws.
void* MemberInfo::TargetPointer(const Box& target) const {
    if (IsStatic()) return nullptr;
    if (target.GetKind() == Box::Kind::Object) {
        const ObjectValue& object = target.Get<ObjectValue>();
        if (void* pointer = object.type->CastPointer(object.pointer.get(), declaringType)) return pointer;
    }
    // Properties count as "method" here, since they are reached through accessors.
    const std::string kind = memberType == MemberTypes::Field ? "field" : "method";
    if (target.IsNull()) throw ArgumentException("Non-static " + kind + " requires a target.");
    void* pointer = nullptr;
    const TypeInfo* targetType = target.Type();
    if (target.GetKind() == Box::Kind::EngineObject && targetType && targetType->IsRegistered()) {
        // CastPointer starts from the address of the registered type, so the Object pointer is
        // first moved to the start of the whole object. An unregistered engine object skips this
        // and fails below.
        Engine::Object* object = target.Get<std::shared_ptr<Engine::Object>>().get();
        pointer = targetType->CastPointer(dynamic_cast<void*>(object), declaringType);
    }
    // Also reached by an Object box whose type has no cast to the declaring type.
    if (!pointer) {
        std::string word = KindWord(memberType);
        // Raises the first letter by ASCII arithmetic, so "field" becomes "Field". This relies on
        // KindWord returning lowercase words.
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
        throw ArgumentException(word + " '" + name + "' defined on type '" +
                                declaringType->FullName() + "' is not a member of the target object, which is of type '" +
                                (targetType ? targetType->FullName() : KindName(target.GetKind())) + "'.");
    }
    return pointer;
}

FieldInfo::FieldInfo(std::string name, const TypeInfo* declaringType, const TypeInfo* valueType, bool isStatic,
                     Getter getter, Setter setter)
    : MemberInfo(MemberTypes::Field, std::move(name), declaringType), valueType(valueType), isStatic(isStatic),
      getter(std::move(getter)), setter(std::move(setter)) {}

Box FieldInfo::GetValue(const Box& target) const {
    return getter(TargetPointer(target));
}

void FieldInfo::SetValue(const Box& target, const Box& value) const {
    // The target is resolved before the write check, so a wrong target is reported first even for
    // an init-only field.
    void* pointer = TargetPointer(target);
    if (!CanWrite()) throw InvalidOperationException("The field '" + Name() + "' is init-only and cannot be set.");
    setter(pointer, value);
}

PropertyInfo::PropertyInfo(std::string name, const TypeInfo* declaringType, const TypeInfo* valueType, bool isStatic,
                           std::vector<const TypeInfo*> indexParameters, Getter getter, Setter setter)
    : MemberInfo(MemberTypes::Property, std::move(name), declaringType), valueType(valueType), isStatic(isStatic),
      indexParameters(std::move(indexParameters)), getter(std::move(getter)), setter(std::move(setter)) {}

void PropertyInfo::CheckIndexCount(std::span<const Box> index) const {
    if (index.size() != indexParameters.size()) throw ArgumentException("Parameter count mismatch.");
}

// Checks run in a fixed order: missing accessor, then target, then index count. The getter can
// therefore rely on one index value for each declared index parameter, though their types are not
// checked here.
Box PropertyInfo::GetValue(const Box& target, std::span<const Box> index) const {
    if (!getter) throw ArgumentException("Property get method not found.");
    void* pointer = TargetPointer(target);
    CheckIndexCount(index);
    return getter(pointer, index);
}

void PropertyInfo::SetValue(const Box& target, const Box& value, std::span<const Box> index) const {
    if (!setter) throw ArgumentException("Property set method not found.");
    void* pointer = TargetPointer(target);
    CheckIndexCount(index);
    setter(pointer, index, value);
}

MethodInfo::MethodInfo(std::string name, const TypeInfo* declaringType, const TypeInfo* returnType, bool isStatic,
                       std::vector<const TypeInfo*> parameterTypes, Invoker invoker)
    : MemberInfo(MemberTypes::Method, std::move(name), declaringType), returnType(returnType), isStatic(isStatic),
      parameterTypes(std::move(parameterTypes)), invoker(std::move(invoker)) {}

// The argument count and types are not checked here, only the target, so the invoker receives the
// arguments as given. A generic definition is refused first and has to go through
// MakeGenericMethod.
Box MethodInfo::Invoke(const Box& target, std::span<const Box> arguments) const {
    if (IsGenericMethodDefinition())
        throw InvalidOperationException("Late bound operations cannot be performed on types or methods for which "
                                        "ContainsGenericParameters is true.");
    return invoker(TargetPointer(target), arguments);
}

// Creates nothing: it searches the instantiations registered with this definition. The returned
// pointer is owned by the definition and must not be deleted.
const MethodInfo* MethodInfo::MakeGenericMethod(const std::vector<const TypeInfo*>& typeArguments) const {
    if (!IsGenericMethodDefinition())
        throw InvalidOperationException("'" + Name() + "' is not a generic method definition. MakeGenericMethod may "
                                        "only be called on a method for which IsGenericMethodDefinition is true.");
    if (typeArguments.size() != genericArity)
        throw ArgumentException("The number of generic arguments provided doesn't equal the arity of the generic "
                                "method definition. (Parameter 'methodInstantiation')");
    for (const auto& instantiation : instantiations)
        if (instantiation->genericArguments == typeArguments) return instantiation.get();
    // Builds the list for the message, such as "int32, string". A null argument is allowed and
    // shown as "null".
    std::string names;
    for (const TypeInfo* argument : typeArguments)
        names += (names.empty() ? "" : ", ") + (argument ? argument->FullName() : std::string("null"));
    throw NotSupportedException("The method '" + Name() + "' has no registered instantiation for <" + names + ">.");
}

EventInfo::EventInfo(std::string name, const TypeInfo* declaringType, bool isStatic, bool isMulticast,
                     std::vector<const TypeInfo*> parameterTypes, Adder adder, Remover remover)
    : MemberInfo(MemberTypes::Event, std::move(name), declaringType), isStatic(isStatic), isMulticast(isMulticast),
      parameterTypes(std::move(parameterTypes)), adder(std::move(adder)), remover(std::move(remover)) {}

// The returned token is what RemoveHandler needs later, so a caller that wants to unsubscribe must
// keep it.
EventToken EventInfo::AddHandler(const Box& target, Handler handler) const {
    return adder(TargetPointer(target), std::move(handler));
}

// The target is checked again, so removal from a null or unrelated target throws instead of
// returning false.
bool EventInfo::RemoveHandler(const Box& target, EventToken token) const {
    return remover(TargetPointer(target), token);
}

} // namespace Engine
