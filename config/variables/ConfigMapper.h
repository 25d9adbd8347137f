#pragma once
// Binds the members marked with ConfigVariableAttribute to their game variables, once per
// run: each member receives its sheet default, and a saved variable then its saved value.
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "config/variables/ConfigVariable.h"
#include "core/reflection/MemberBinding.h"
#include "engine/reflection/BoxTraits.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

class ConfigMapper {
public:
    // An object whose public instance members are bound, or a type whose public static
    // members are.
    using MapTarget = std::variant<Engine::Box, const Engine::TypeInfo*>;

    static bool IsActive();

    // Fails "Mapping already initialized" when a mapping was made before. A variable the
    // container lacks stops the binding with MissingVariableException; the members bound
    // before it keep their values.
    static void MapTo(std::span<const MapTarget> objs);
    template <class T>
    static void MapTo() {
        const MapTarget target = Engine::TypeOf<T>();
        MapTo(std::span<const MapTarget>(&target, 1));
    }
    // The public static members of every registered type, without the once-only test.
    static void MapTo();
    // Forgets the mapping, so a conversion that failed part-way can map again.
    static void Unmap();

    // The variable bound to that member, or null.
    static std::shared_ptr<ConfigVariable> GetMemberVariable(const Engine::MemberInfo* member);
    // Fails "Mapping was never initialized" before any mapping, and MissingVariableException
    // for a name no member is bound under.
    static const Utility::Reflection::MemberBinding& GetBinding(const std::string& name);

private:
    using BindingList = std::vector<std::pair<std::string, Utility::Reflection::MemberBinding>>;
    static void Collect(const MapTarget& target, BindingList& bindings);
    static void MapConfigToObject();
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
