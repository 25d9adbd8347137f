#pragma once
// Usage searches (the members that carry an attribute of a given type) over one type, one
// code module, the game's own modules or every registered type, and the shared instance a
// type publishes in a static member.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Generator.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/ReflectionFlags.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility {

template <class TAttribute>
struct Usage {
    const Engine::MemberInfo* Member;
    std::shared_ptr<const TAttribute> Attribute;
};

class ReflectionUtility {
public:
    static constexpr Engine::BindingFlags DEFAULT_FLAGS =
        Engine::BindingFlags::Instance | Engine::BindingFlags::Static | Engine::BindingFlags::Public;

    // The game's own code: the modules "this assembly" stands for.
    static const std::vector<std::string_view>& GameModules();

    static Engine::Generator<const Engine::TypeInfo*> FindAllTypes();

    // The member kinds the attribute type may be placed on, from its usage declaration.
    static Engine::MemberTypes GenerateMemberTypes(const Engine::TypeInfo* t);

    // Properties first, then fields, then methods, each in registration order.
    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesOf(const Engine::TypeInfo* type, Engine::MemberTypes members,
                                                                 Engine::BindingFlags flags);
    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesOf(const Engine::TypeInfo* type, Engine::BindingFlags flags) {
        return FindAllUsagesOf<TAttribute>(type, GenerateMemberTypes(Engine::TypeOf<TAttribute>()), flags);
    }
    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesOf(const Engine::TypeInfo* type) {
        return FindAllUsagesOf<TAttribute>(type, DEFAULT_FLAGS);
    }

    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesGlobally(Engine::MemberTypes members, Engine::BindingFlags flags) {
        return UsagesOver<TAttribute>(FindAllTypes(), members, flags);
    }
    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesGlobally(Engine::BindingFlags flags = DEFAULT_FLAGS) {
        return FindAllUsagesGlobally<TAttribute>(GenerateMemberTypes(Engine::TypeOf<TAttribute>()), flags);
    }

    // The module is chosen, and its type list taken, at the call; InvalidOperationException
    // when no loaded module has that name.
    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesInAssembly(std::string_view assemblyName,
                                                                         Engine::MemberTypes members,
                                                                         Engine::BindingFlags flags) {
        return UsagesOver<TAttribute>(TypesOfModule(assemblyName), members, flags);
    }
    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesInAssembly(std::string_view assembly,
                                                                         Engine::BindingFlags flags = DEFAULT_FLAGS) {
        return FindAllUsagesInAssembly<TAttribute>(assembly, GenerateMemberTypes(Engine::TypeOf<TAttribute>()), flags);
    }

    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesInThisAssembly(Engine::MemberTypes members,
                                                                             Engine::BindingFlags flags) {
        return UsagesOver<TAttribute>(GameTypes(), members, flags);
    }
    template <class TAttribute>
    static Engine::Generator<Usage<TAttribute>> FindAllUsagesInThisAssembly(Engine::BindingFlags flags = DEFAULT_FLAGS) {
        return FindAllUsagesInThisAssembly<TAttribute>(GenerateMemberTypes(Engine::TypeOf<TAttribute>()), flags);
    }

    // Null for a static class; otherwise GetSingletonReference.
    static Engine::Box GetObjectReference(const Engine::TypeInfo* type);
    // The first public static field, else property, whose declared type is exactly `type`.
    static Engine::Box GetSingletonReference(const Engine::TypeInfo* type);

private:
    static std::vector<const Engine::TypeInfo*> TypesOfModule(std::string_view moduleName);
    static std::vector<const Engine::TypeInfo*> GameTypes();

    template <class TAttribute, class Types>
    static Engine::Generator<Usage<TAttribute>> UsagesOver(Types types, Engine::MemberTypes members,
                                                            Engine::BindingFlags flags) {
        for (const Engine::TypeInfo* type : types)
            for (const auto& usage : FindAllUsagesOf<TAttribute>(type, members, flags)) co_yield usage;
    }

    template <class TAttribute, class Members>
    static Engine::Generator<Usage<TAttribute>> UsagesAmong(Members members) {
        // Yields a named value: g++ 12 destroys a braced temporary in co_yield twice.
        for (const Engine::MemberInfo* member : members) {
            Usage<TAttribute> usage{member, member->GetAttribute<TAttribute>()};
            if (usage.Attribute) co_yield usage;
        }
    }
};

template <class TAttribute>
Engine::Generator<Usage<TAttribute>> ReflectionUtility::FindAllUsagesOf(const Engine::TypeInfo* type,
                                                                         Engine::MemberTypes members,
                                                                         Engine::BindingFlags flags) {
    using Engine::MemberTypes;
    if (HasAny(members, MemberTypes::Property))
        for (const auto& usage : UsagesAmong<TAttribute>(type->GetProperties(flags))) co_yield usage;
    if (HasAny(members, MemberTypes::Field))
        for (const auto& usage : UsagesAmong<TAttribute>(type->GetFields(flags))) co_yield usage;
    if (HasAny(members, MemberTypes::Method))
        for (const auto& usage : UsagesAmong<TAttribute>(type->GetMethods(flags))) co_yield usage;
}

} // namespace Kestro::Skyrondel::Utility
