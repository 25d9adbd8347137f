/*
 * Supplies the non-template half of the usage searches: which types to visit and which member
 * kinds an attribute may sit on. The templates in the header feed these type lists and masks into
 * their generators. The singleton look-ups stand apart and read a type's public static members.
 */
#include "core/reflection/ReflectionUtility.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/reflection/Attribute.h"
#include "engine/reflection/TypeRegistry.h"

namespace Kestro::Skyrondel::Utility {

using Engine::AttributeTargets;
using Engine::MemberTypes;

const std::vector<std::string_view>& ReflectionUtility::GameModules() {
    // A function-local static is built on the first call, so the returned reference stays valid
    // for later callers.
    static const std::vector<std::string_view> modules{Engine::ModuleNames::Core, Engine::ModuleNames::Framework,
        Engine::ModuleNames::Modules, Engine::ModuleNames::Game};
    return modules;
}

Engine::Generator<const Engine::TypeInfo*> ReflectionUtility::FindAllTypes() {
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::Instance().AllTypes()) co_yield type;
}

// Folds the attribute targets into coarser member kinds; targets not tested here add nothing.
// Class | Field, for example, becomes TypeInfo | Field, of which FindAllUsagesOf searches only the
// fields, as it has no branch for TypeInfo.
MemberTypes ReflectionUtility::GenerateMemberTypes(const Engine::TypeInfo* t) {
    auto usage = t->GetAttribute<Engine::AttributeUsageAttribute>();
    if (!usage) throw Engine::Exception(fmt::format("Attribute {0} must have AttributeUsageAttribute", t->FullName()));
    MemberTypes members = MemberTypes::None;
    const AttributeTargets on = usage->ValidOn;
    if (HasAny(on, AttributeTargets::Class | AttributeTargets::Struct | AttributeTargets::Enum | AttributeTargets::Interface))
        members = members | MemberTypes::TypeInfo;
    if (HasAny(on, AttributeTargets::Constructor | AttributeTargets::Method | AttributeTargets::Delegate))
        members = members | MemberTypes::Method;
    if (HasAny(on, AttributeTargets::Field)) members = members | MemberTypes::Field;
    if (HasAny(on, AttributeTargets::Property)) members = members | MemberTypes::Property;
    return members;
}

std::vector<const Engine::TypeInfo*> ReflectionUtility::TypesOfModule(std::string_view moduleName) {
    auto& registry = Engine::TypeRegistry::Instance();
    // The name is checked against the loaded modules first, so an unknown one throws instead of
    // passing for a module without types.
    for (const auto& module : registry.LoadedModules())
        if (module == moduleName) return registry.TypesOfModule(module);
    throw Engine::InvalidOperationException("Sequence contains no matching element");
}

std::vector<const Engine::TypeInfo*> ReflectionUtility::GameTypes() {
    std::vector<const Engine::TypeInfo*> types;
    // Types are appended in the order of GameModules, which is therefore the order in which the
    // searches visit them.
    for (std::string_view module : GameModules())
        for (const Engine::TypeInfo* type : Engine::TypeRegistry::Instance().TypesOfModule(module)) types.push_back(type);
    return types;
}

Engine::Box ReflectionUtility::GetObjectReference(const Engine::TypeInfo* type) {
    // Abstract and sealed together mark a static class, which has no instance to return.
    if (type->IsAbstract() && type->IsSealed()) return {};
    return GetSingletonReference(type);
}

Engine::Box ReflectionUtility::GetSingletonReference(const Engine::TypeInfo* type) {
    const auto flags = Engine::BindingFlags::Static | Engine::BindingFlags::Public;
    // The declared type must be identical, so a static field declared as a base type or interface
    // is passed over. The first matching field decides the result even if its value is null;
    // properties are tried only when no field matches.
    for (const auto* field : type->GetFields(flags))
        if (field->ValueType() == type) return field->GetValue({});
    for (const auto* property : type->GetProperties(flags))
        if (property->ValueType() == type) return property->GetValue({});
    return {};
}

} // namespace Kestro::Skyrondel::Utility
