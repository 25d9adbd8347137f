/*
 * Finds members that carry ConfigVariableAttribute, lists them by variable name and connects them
 * to the variables of ConfigVariableContainer. A mapping runs in two passes: Collect fills the
 * list from all targets, then MapConfigToObject writes the values. A duplicate name therefore
 * fails before any member is changed. The list stays in shared state afterwards and serves the
 * lookups in both directions until Unmap.
 */
#include "config/variables/ConfigMapper.h"

#include "config/variables/ConfigVariableAttribute.h"
#include "config/variables/ConfigVariableContainer.h"
#include "config/variables/MissingVariableException.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/TypeRegistry.h"

namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers {

using Utility::Reflection::MemberBinding;

namespace {

struct MapperState {
    bool isActive = false;
    // In insertion order, which is the binding order.
    std::vector<std::pair<std::string, MemberBinding>> configBindings;
};

MapperState& State() {
    static Engine::ResettableStatic<MapperState> state;
    return *state;
}


} // namespace

bool ConfigMapper::IsActive() {
    return State().isActive;
}

void ConfigMapper::Collect(const MapTarget& target, BindingList& bindings) {
    std::vector<MemberBinding> members;
    if (const auto* type = std::get_if<const Engine::TypeInfo*>(&target)) {
        members = MemberBinding::Generate(*type, Engine::BindingFlags::Static | Engine::BindingFlags::Public);
    } else {
        const Engine::Box& object = std::get<Engine::Box>(target);
        members = MemberBinding::Generate(object.Type(), Engine::BindingFlags::Instance | Engine::BindingFlags::Public);
        // Instance members need their object before they are listed, because ConfigVariable::MapTo
        // refuses a member that is not bound.
        for (auto& member : members) member.BindTo(object);
    }
    for (auto& member : members) {
        const auto attribute = member.Attributes().Get<ConfigVariableAttribute>();
        if (!attribute) continue;
        // The list is shared by all targets of one mapping, so two objects that claim the same
        // variable name collide here as well.
        for (const auto& [name, existing] : bindings)
            if (name == attribute->Name)
                throw Engine::ArgumentException("An item with the same key has already been added. Key: " + name);
        bindings.emplace_back(attribute->Name, std::move(member));
    }
}

void ConfigMapper::MapTo(std::span<const MapTarget> objs) {
    if (IsActive()) throw Engine::Exception("Mapping already initialized");
    State().configBindings.clear();
    for (const MapTarget& target : objs) Collect(target, State().configBindings);
    MapConfigToObject();
}

void ConfigMapper::MapTo() {
    // An earlier mapping is dropped from the list without a test, but its variables stay mapped,
    // and ConfigVariable::MapTo throws if one of them comes up again.
    State().configBindings.clear();
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::Instance().AllTypes())
        Collect(type, State().configBindings);
    MapConfigToObject();
}

// Clears only the mapper's own list and flag; the variables keep the bindings they hold.
void ConfigMapper::Unmap() { State() = MapperState(); }

void ConfigMapper::MapConfigToObject() {
    MapperState& state = State();
    state.isActive = true; // at once: a failure below leaves the mapping made
    auto& container = ConfigVariableContainer::Instance();
    for (const auto& [name, binding] : state.configBindings) {
        const auto& variable = container.GetVariable(name);
        // The attribute cannot be null here, as Collect lists only members that have one.
        variable->SetIsSerialized(binding.Attributes().Get<ConfigVariableAttribute>()->Serialized);
        // The member first takes the variable's present value. For a saved variable, LoadValue
        // then writes the stored value through the new binding, so the member ends with that one.
        variable->MapTo(binding, true);
        if (variable->IsSerialized()) variable->LoadValue();
    }
}

std::shared_ptr<ConfigVariable> ConfigMapper::GetMemberVariable(const Engine::MemberInfo* member) {
    // Compares the member alone, so with two bound objects of one type the first in binding order
    // would be found.
    for (const auto& [name, binding] : State().configBindings)
        if (binding == member) return ConfigVariableContainer::Instance().GetVariable(name);
    return nullptr;
}

const MemberBinding& ConfigMapper::GetBinding(const std::string& name) {
    if (!IsActive()) throw Engine::Exception("Mapping was never initialized");
    for (const auto& [key, binding] : State().configBindings)
        if (key == name) return binding;
    throw Exceptions::MissingVariableException(name);
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers
