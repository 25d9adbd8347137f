#pragma once
// The one reflection registry of the program. Every reflective use (member binding by
// attribute, template variables, type walks, save classes, scene fields) goes through it.
//
// Registering a type: beside the class, in its .cpp, one ENGINE_REFLECT block (TypeBuilder.h)
// lists its full name, code module, base, interfaces, fields, properties, late-bound methods
// and attributes, in declaration order. A class with non-public registered members declares
// `ENGINE_REFLECTION_ACCESS(ClassName);` in its body.
//
// How a scene loader builds a component from its description:
//   const TypeInfo* type = TypeRegistry::Instance().Find("Kestro.Skyrondel.Paddle");
//   Box box = type->CreateInstance();                  // a shared Paddle, boxed
//   auto component = box.As<std::shared_ptr<Component>>();  // attach it to its object
//   for each (key, value) of the entry's fields:
//       const MemberInfo* member = type->FindSettableMember(key);   // null: unknown field
//       if (member->ValueType()->IsEngineObject())           // a reference to an object or
//           member->SetValue(box, Box::EngineObject(resolvedByPath));  // component by path
//       else
//           member->SetValue(box, BoxFromJson(value, member->ValueType()));  // BoxJson.h
// A field of type Engine::Ref<T> or std::shared_ptr<T> takes an engine object reference box;
// a wrong component type fails with InvalidCastException.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflection/TypeInfo.h"

namespace Engine {

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    const TypeInfo* Find(std::string_view fullName) const;
    const TypeInfo* Find(std::type_index cppType) const;
    // Registered types, module by module (in the order modules first registered a type),
    // each module's in registration order.
    std::vector<const TypeInfo*> AllTypes() const;
    std::vector<std::string> LoadedModules() const;
    std::vector<const TypeInfo*> TypesOfModule(std::string_view moduleName) const;
    // A new instance of the registered type of that full name; ArgumentException for an
    // unknown name.
    Box CreateInstance(std::string_view fullName) const;

    // The roots: every class's chain ends at ObjectType, value types pass ValueTypeBase,
    // enums EnumBase.
    const TypeInfo* ObjectType() const { return objectType; }
    const TypeInfo* ValueTypeBase() const { return valueTypeBase; }
    const TypeInfo* EnumBase() const { return enumBase; }

    // The entry for a C++ type, made by `seed` on first mention. Used by TypeOf<T>.
    TypeInfo& Entry(std::type_index cppType, void (*seed)(TypeInfo&));
    // Marks an entry registered under its full name and module; a second type of the same
    // full name is refused.
    void Complete(TypeInfo& type);

private:
    TypeRegistry();
    TypeInfo& MakeRoot(std::type_index cppType, std::string name, const TypeInfo* base);

    mutable std::recursive_mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byCppType;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::vector<std::string> modules;
    std::vector<const TypeInfo*> registrationOrder;
    const TypeInfo* objectType = nullptr;
    const TypeInfo* valueTypeBase = nullptr;
    const TypeInfo* enumBase = nullptr;
};

} // namespace Engine
