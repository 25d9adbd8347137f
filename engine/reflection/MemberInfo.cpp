#include "engine/reflection/MemberInfo.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine {
namespace {

const char* KindWord(MemberTypes kind) {
    if (kind == MemberTypes::Field) return "field";
    if (kind == MemberTypes::Property) return "property";
    return "method";
}

} // namespace

bool MemberInfo::Matches(BindingFlags flags) const {
    bool staticOk = IsStatic() ? HasAny(flags, BindingFlags::Static) : HasAny(flags, BindingFlags::Instance);
    bool visibilityOk = IsPublic() ? HasAny(flags, BindingFlags::Public) : HasAny(flags, BindingFlags::NonPublic);
    return staticOk && visibilityOk;
}

Box MemberInfo::GetValue(const Box&) const {
    throw NotSupportedException("The " + std::string(KindWord(memberType)) + " '" + name + "' has no value.");
}

void MemberInfo::SetValue(const Box&, const Box&) const {
    throw NotSupportedException("The " + std::string(KindWord(memberType)) + " '" + name + "' has no value.");
}

void* MemberInfo::TargetPointer(const Box& target) const {
    if (IsStatic()) return nullptr;
    const std::string kind = memberType == MemberTypes::Field ? "field" : "method";
    if (target.IsNull()) throw ArgumentException("Non-static " + kind + " requires a target.");
    void* pointer = nullptr;
    const TypeInfo* targetType = target.Type();
    if (target.GetKind() == Box::Kind::Object) {
        const ObjectValue& object = target.Get<ObjectValue>();
        pointer = object.type->CastPointer(object.pointer.get(), declaringType);
    } else if (target.GetKind() == Box::Kind::EngineObject && targetType && targetType->IsRegistered()) {
        Engine::Object* object = target.Get<std::shared_ptr<Engine::Object>>().get();
        pointer = targetType->CastPointer(dynamic_cast<void*>(object), declaringType);
    }
    if (!pointer) {
        std::string word = KindWord(memberType);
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

Box MethodInfo::Invoke(const Box& target, std::span<const Box> arguments) const {
    return invoker(TargetPointer(target), arguments);
}

} // namespace Engine
