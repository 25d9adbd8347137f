/*
 * Keeps the program's type entries and finds them by C++ type or by full name. An entry starts in
 * Entry, known only by its C++ type, and Complete then makes it findable by name and adds it to
 * the module listings. The lookups, listings and both of these steps take the same mutex.
 */
#include "engine/reflection/TypeRegistry.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/ModuleNames.h"

namespace Engine {
namespace {

// Empty local types that give each root its own type_index, the key of byCppType.
struct ObjectRoot {};
struct ValueTypeRoot {};
struct EnumRoot {};

} // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    // The order matters, as each later root takes an earlier one as its base: enum, then
    // valuetype, then object.
    objectType = &MakeRoot(typeid(ObjectRoot), "object", nullptr);
    valueTypeBase = &MakeRoot(typeid(ValueTypeRoot), "valuetype", objectType);
    enumBase = &MakeRoot(typeid(EnumRoot), "enum", valueTypeBase);
}

// Roots are found by name and C++ type but skip Complete, so they stay unregistered and do not
// appear in AllTypes.
TypeInfo& TypeRegistry::MakeRoot(std::type_index cppType, std::string name, const TypeInfo* base) {
    auto type = std::make_unique<TypeInfo>(cppType, std::move(name), TypeKind::Class);
    type->base.type = base;
    type->abstract = base != nullptr;
    type->moduleName = std::string(Engine::ModuleNames::Engine);
    TypeInfo& entry = *type;
    byName.emplace(entry.fullName, &entry);
    byCppType.emplace(cppType, std::move(type));
    return entry;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
    std::lock_guard lock(mutex);
    auto found = byName.find(std::string(fullName));
    return found == byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    std::lock_guard lock(mutex);
    auto found = byCppType.find(cppType);
    return found == byCppType.end() ? nullptr : found->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() const {
    std::lock_guard lock(mutex);
    std::vector<const TypeInfo*> result;
    // Groups by module: registrations from Engine, Game and Engine again are listed as both Engine
    // types, then the Game one.
    for (const auto& module : modules)
        for (const TypeInfo* type : registrationOrder)
            if (type->ModuleName() == module) result.push_back(type);
    return result;
}

std::vector<std::string> TypeRegistry::LoadedModules() const {
    std::lock_guard lock(mutex);
    return modules;
}

std::vector<const TypeInfo*> TypeRegistry::TypesOfModule(std::string_view moduleName) const {
    std::lock_guard lock(mutex);
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* type : registrationOrder)
        if (type->ModuleName() == moduleName) result.push_back(type);
    return result;
}

Box TypeRegistry::CreateInstance(std::string_view fullName) const {
    // Find releases the lock before returning, so the factory runs without it.
    const TypeInfo* type = Find(fullName);
    if (!type) throw ArgumentException("No type named '" + std::string(fullName) + "' is registered.");
    return type->CreateInstance();
}

TypeInfo& TypeRegistry::Entry(std::type_index cppType, void (*seed)(TypeInfo&)) {
    std::lock_guard lock(mutex);
    auto found = byCppType.find(cppType);
    if (found != byCppType.end()) return *found->second;
    auto type = std::make_unique<TypeInfo>(cppType, DemangledName(cppType), TypeKind::Opaque);
    TypeInfo& entry = *type;
    // The entry is stored before seeding, so a seed that asks for the same type again gets this
    // entry instead of starting over. The mutex is recursive to allow such nested calls, and the
    // unique_ptr keeps the reference valid if they make the map grow.
    byCppType.emplace(cppType, std::move(type));
    seed(entry);
    return entry;
}

void TypeRegistry::Complete(TypeInfo& type) {
    std::lock_guard lock(mutex);
    // The name must be final by now, because the map keeps its own copy as the key. A clash throws
    // before the entry is marked or listed, while completing the same entry twice changes nothing.
    auto [position, added] = byName.emplace(type.fullName, &type);
    if (!added && position->second != &type)
        throw InvalidOperationException("Two types are registered as '" + type.fullName + "'.");
    if (type.registered) return;
    type.registered = true;
    registrationOrder.push_back(&type);
    if (std::find(modules.begin(), modules.end(), type.moduleName) == modules.end()) modules.push_back(type.moduleName);
}

} // namespace Engine
